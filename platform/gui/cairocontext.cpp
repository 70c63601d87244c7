#include "platform/gui/cairocontext.h"

#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace
{
cairo_t* CairoOf(wxGraphicsContext* gc)
{
    return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// The middle of the device pixel that holds the coordinate, so that a one-pixel line is sharp.
double PixelCentre(double device)
{
    return std::floor(device) + 0.5;
}
}

void StrokeDashedRect(wxGraphicsContext* gc, double x, double y, double width, double height, const wxColour& colour,
                      double dash, double gap)
{
    cairo_t* cr = CairoOf(gc);
    if (!cr || width <= 0 || height <= 0)
        return;
    double x0 = x, y0 = y, x1 = x + width, y1 = y + height;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    // Margins being typed can be anything: far outside every window, nothing is drawn.
    for (const double device : {x0, y0, x1, y1})
        if (!std::isfinite(device) || std::abs(device) > 1e7)
            return;
    // The right and bottom sides on the rectangle's own last pixels.
    const double left = PixelCentre(std::min(x0, x1));
    const double top = PixelCentre(std::min(y0, y1));
    const double right = std::max(left, PixelCentre(std::max(x0, x1) - 1));
    const double bottom = std::max(top, PixelCentre(std::max(y0, y1) - 1));

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    const double dashes[] = {dash, gap};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 1);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool DrawsIntoDocument(wxGraphicsContext* gc)
{
    cairo_t* cr = CairoOf(gc);
    if (!cr)
        return false;
    switch (cairo_surface_get_type(cairo_get_target(cr)))
    {
    case CAIRO_SURFACE_TYPE_PDF:
    case CAIRO_SURFACE_TYPE_PS:
    case CAIRO_SURFACE_TYPE_SVG:
        return true;
    default:
        return false;
    }
}

void MoveOriginToPaperCorner(wxGraphicsContext* gc)
{
    cairo_t* cr = CairoOf(gc);
    if (!cr)
        return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (matrix.xy != 0 || matrix.yx != 0)
        return;
    matrix.x0 = 0;
    matrix.y0 = 0;
    cairo_set_matrix(cr, &matrix);
}
