// The calendar page: the bookings of a day or a week.
#pragma once

#include <wx/window.h>

class CCalendarChildView : public wxWindow
{
public:
    explicit CCalendarChildView(wxWindow* parent);
    ~CCalendarChildView() override;

    void UpdateCommands();

protected:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnShow(wxShowEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
