// A window's picture kept on the display's side, in a surface like the window's own: the window draws
// into it only what changed and each paint copies from it what it shows, so that a scroll draws nothing
// again. (GTK 3 no longer moves a window's pixels on a scroll, and the toolkit's scrolling would move the
// window's child windows with them.)
#pragma once

#include <wx/gdicmn.h>

#include <functional>

class wxColour;
class wxDC;
class wxRect;
class wxRegion;
class wxWindow;
typedef struct _cairo_surface cairo_surface_t;

class CBackingStore
{
public:
    CBackingStore() = default;
    ~CBackingStore();
    CBackingStore(const CBackingStore&) = delete;
    CBackingStore& operator=(const CBackingStore&) = delete;

    // A store of that size for the window. False when it was made anew (its picture is to be drawn
    // whole) or none could be made (no surface for the window: IsReady then says so).
    bool Fit(wxWindow* window, const wxSize& size);
    bool IsReady() const { return surface != nullptr; }
    // Draws into the store through a toolkit DC, each rectangle of the region (store coordinates) on its
    // own and clipped to it, over the background colour.
    void Draw(const wxRegion& region, const wxColour& background,
              const std::function<void(wxDC&, const wxRect&)>& draw);
    // Copies the store into a paint's DC, the store's point `origin` at the window's top left corner;
    // false when the DC does not draw through cairo.
    bool CopyTo(wxDC& dc, const wxPoint& origin) const;
private:
    void Drop();

    cairo_surface_t* surface = nullptr;
    wxSize size;
};
