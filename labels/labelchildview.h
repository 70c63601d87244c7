// The labels page: one safety label and the sheet it is printed on.
#pragma once

#include <wx/window.h>

class CLabelChildView : public wxWindow
{
public:
    explicit CLabelChildView(wxWindow* parent);
    ~CLabelChildView() override;

    void UpdateCommands();

protected:
    void OnShow(wxShowEvent& event);

private:
    double zoom = 1.0; // the label view's scale, 1 = real size
    wxDECLARE_EVENT_TABLE();
};
