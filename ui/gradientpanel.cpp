#include "ui/gradientpanel.h"

#include "ui/drawing.h"
#include "ui/handlers.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

wxBEGIN_EVENT_TABLE(CGradientPanel, wxPanel)
    EVT_PAINT(CGradientPanel::OnPaint)
wxEND_EVENT_TABLE()

CGradientPanel::CGradientPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_ERASE_BACKGROUND, IgnoreEvent);
}

void CGradientPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxGraphicsContext* gc = wxGraphicsContext::Create(dc);
    if (!gc)
        return;
    gc->DisableOffset();
    DrawPanelFrame(this, gc);
    delete gc;
    PaintOverFrame(dc);
}

void CGradientPanel::PaintOverFrame(wxDC&)
{
}
