// Layout shared by the drawn bars: items side by side, background tiled along the bar.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

// Places items of the given sizes from x = 0 with no spacing; returns the total width.
int LayoutBarItems(const std::vector<wxSize>& sizes, std::vector<wxRect>& rects);
// Copies of a background of width tileWidth drawn across clientWidth (0 for an empty image).
int BackgroundTileCount(int clientWidth, int tileWidth);

class wxBitmap;
class wxDC;
class wxString;
class wxWindow;
// Draws the background at x = 0, b, 2b, ... along the top of the bar (system face colour without one).
void DrawTiledBackground(wxDC& dc, const wxBitmap& background, int clientWidth);
// A bar paints every pixel itself: no erase, right and middle presses remove the tooltip.
void SetUpDrawnBar(wxWindow* bar);
// The hovered item's label as tooltip (none without one), changed at once when already shown.
void ShowItemToolTip(wxWindow* bar, const wxString* label);
// The state's image, or the normal one when that image is empty.
const wxBitmap& ImageOrNormal(const wxBitmap& image, const wxBitmap& normal);
