// Panel that paints the rounded gradient frame behind its controls.
#pragma once

#include <wx/panel.h>

class CGradientPanel : public wxPanel
{
public:
    explicit CGradientPanel(wxWindow* parent);

protected:
    void OnPaint(wxPaintEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
