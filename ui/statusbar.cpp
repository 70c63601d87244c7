#include "ui/statusbar.h"

#include "ui/barlayout.h"
#include "ui/drawing.h"
#include "ui/handlers.h"

#include <wx/dcbuffer.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(CMyStatusBar, wxWindow)
    EVT_PAINT(CMyStatusBar::OnPaint)
wxEND_EVENT_TABLE()

CMyStatusBar::CMyStatusBar(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_ERASE_BACKGROUND, IgnoreEvent);
}

void CMyStatusBar::FitToBackground()
{
    if (background.IsOk())
        SetClientSize(GetClientSize().x, background.GetHeight());
}

void CMyStatusBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    DrawTiledBackground(dc, background, client.x);
    if (text.empty())
        return;
    dc.SetFont(g_dialogFont);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(text, wxRect(4, 0, std::max(client.x - 8, 0), client.y), wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
    dc.SetFont(wxNullFont);
}
