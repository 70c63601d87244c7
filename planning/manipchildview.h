// The procedures page: the library of laboratory procedures.
#pragma once

#include <wx/window.h>

class CManipChildView : public wxWindow
{
public:
    explicit CManipChildView(wxWindow* parent);
    ~CManipChildView() override;

    void UpdateCommands();

protected:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnShow(wxShowEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
