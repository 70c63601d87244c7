// Panel that paints the rounded gradient frame behind its controls.
#pragma once

#include <wx/panel.h>

class CGradientPanel : public wxPanel
{
public:
    explicit CGradientPanel(wxWindow* parent);

protected:
    void OnPaint(wxPaintEvent& event);
    // What a panel draws itself over the frame, in the same paint.
    virtual void PaintOverFrame(wxDC& dc);

private:
    wxDECLARE_EVENT_TABLE();
};
