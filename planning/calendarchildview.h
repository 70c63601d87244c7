// The calendar page: the booking grid and the month calendar beside it.
#pragma once

#include <wx/window.h>

class CCalendarPanel;
class CCalendarView;
class wxCalendarEvent;

class CCalendarChildView : public wxWindow
{
public:
    explicit CCalendarChildView(wxWindow* parent);
    ~CCalendarChildView() override;

    // Passes on to the grid; the page calls it when shown or initialised.
    void UpdateCommands();

    CCalendarView* GetView() const { return view; }
    CCalendarPanel* GetPanel() const { return panel; }

protected:
    void CreateControls();

    void OnShow(wxShowEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnDateChanged(wxCalendarEvent& event);
    void OnCommand(wxCommandEvent& event);

private:
    // Child windows made by CreateControls and destroyed with this window; the handlers check for
    // null before the children exist.
    CCalendarView* view = nullptr;
    CCalendarPanel* panel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
