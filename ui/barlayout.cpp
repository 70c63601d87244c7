#include "ui/barlayout.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "ui/handlers.h"

int LayoutBarItems(const std::vector<wxSize>& sizes, std::vector<wxRect>& rects)
{
    rects.clear();
    int x = 0;
    for (const wxSize& size : sizes)
    {
        rects.emplace_back(x, 0, size.x, size.y);
        x += size.x;
    }
    return x;
}

int BackgroundTileCount(int clientWidth, int tileWidth)
{
    if (tileWidth <= 0)
        return 0;
    return (clientWidth > 0 ? clientWidth / tileWidth : 0) + 1;
}

void DrawTiledBackground(wxDC& dc, const wxBitmap& background, int clientWidth)
{
    if (!background.IsOk())
    {
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        return;
    }
    const int count = BackgroundTileCount(clientWidth, background.GetWidth());
    for (int i = 0; i < count; ++i)
        dc.DrawBitmap(background, i * background.GetWidth(), 0, true);
}

void SetUpDrawnBar(wxWindow* bar)
{
    bar->SetBackgroundStyle(wxBG_STYLE_PAINT);
    bar->Bind(wxEVT_ERASE_BACKGROUND, IgnoreEvent);
    bar->Bind(wxEVT_RIGHT_DOWN, OnMouseDown);
    bar->Bind(wxEVT_MIDDLE_DOWN, OnMouseDown);
}

void ShowItemToolTip(wxWindow* bar, const wxString* label)
{
    if (!label)
    {
        bar->UnsetToolTip();
        return;
    }
    bar->SetToolTip(wxString());
    bar->SetToolTip(*label);
}

const wxBitmap& ImageOrNormal(const wxBitmap& image, const wxBitmap& normal)
{
    return image.IsOk() ? image : normal;
}
