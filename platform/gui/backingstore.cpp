#include "platform/gui/backingstore.h"

#include <wx/colour.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/region.h>
#include <wx/window.h>

#include <cairo.h>
#include <gtk/gtk.h>

namespace
{
// A context made on a cairo drawing knows no size: its DC would then clip everything away once a
// clipping region is removed. The size is a protected member of every context.
struct CContextSize : wxGraphicsContext
{
    static void Set(wxGraphicsContext* context, const wxSize& size)
    {
        context->*(&CContextSize::m_width) = size.x;
        context->*(&CContextSize::m_height) = size.y;
    }
};
}

CBackingStore::~CBackingStore()
{
    Drop();
}

bool CBackingStore::Fit(wxWindow* window, const wxSize& wanted)
{
    if (surface && wanted == size)
        return true;
    Drop();
    GdkWindow* drawing = window ? window->GTKGetDrawingWindow() : nullptr;
    if (!drawing || wanted.x <= 0 || wanted.y <= 0)
        return false;
    cairo_surface_t* made = gdk_window_create_similar_surface(drawing, CAIRO_CONTENT_COLOR, wanted.x, wanted.y);
    if (!made || cairo_surface_status(made) != CAIRO_STATUS_SUCCESS)
    {
        if (made)
            cairo_surface_destroy(made);
        return false;
    }
    surface = made;
    size = wanted;
    return false;
}

void CBackingStore::Draw(const wxRegion& region, const wxColour& background,
                         const std::function<void(wxDC&, const wxRect&)>& draw)
{
    if (!surface)
        return;
    // One rectangle at a time: the toolkit's DC clips to a rectangle, not to a region.
    for (wxRegionIterator part(region); part; ++part)
    {
        const wxRect rect = part.GetRect().Intersect(wxRect(size));
        if (rect.IsEmpty())
            continue;
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, background.Red() / 255.0, background.Green() / 255.0, background.Blue() / 255.0);
        cairo_paint(cr);
        cairo_reset_clip(cr);
        wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        if (context)
        {
            CContextSize::Set(context, size);
            // One-pixel lines on pixels, as a window's own DC draws them.
            context->EnableOffset(true);
            wxGCDC dc(context);
            dc.SetClippingRegion(rect);
            draw(dc, rect);
        }
        cairo_destroy(cr);
    }
}

bool CBackingStore::CopyTo(wxDC& dc, const wxPoint& origin) const
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (!surface || !context || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return false;
    auto* cr = static_cast<cairo_t*>(context->GetNativeContext());
    if (!cr)
        return false;
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, -origin.x, -origin.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

void CBackingStore::Drop()
{
    if (surface)
        cairo_surface_destroy(surface);
    surface = nullptr;
    size = wxSize();
}
