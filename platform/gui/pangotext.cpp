// Text boxes drawn with Pango on the graphics context's cairo context.
#include "platform/gui/textbox.h"

#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <algorithm>

namespace
{
PangoFontDescription* MakeDescription(const wxFont& font)
{
    PangoFontDescription* description = pango_font_description_new();
    const wxString face = font.IsOk() ? font.GetFaceName() : wxString();
    // Fontconfig falls back to the sans family for a face it does not know.
    pango_font_description_set_family(description, face.empty() ? "sans-serif" : (const char*)face.utf8_str());
    const double points = font.IsOk() ? font.GetFractionalPointSize() : 10.0;
    // The context's unit is the millimetre.
    pango_font_description_set_absolute_size(description, points * 25.4 / 72.0 * PANGO_SCALE);
    pango_font_description_set_weight(description, font.IsOk() && font.GetWeight() >= wxFONTWEIGHT_BOLD
                                                       ? PANGO_WEIGHT_BOLD
                                                       : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.IsOk() && font.GetStyle() == wxFONTSTYLE_ITALIC
                                                      ? PANGO_STYLE_ITALIC
                                                      : PANGO_STYLE_NORMAL);
    return description;
}

// Unhinted metrics and unrounded positions: the same line breaks at every scale.
PangoContext* MakeContext(cairo_t* cr)
{
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_cairo_update_context(cr, context);
    return context;
}

PangoLayout* MakeLayout(PangoContext* context, const wxString& text, const wxFont& font)
{
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = MakeDescription(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (font.IsOk() && font.GetUnderlined())
    {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    return layout;
}
}

void DrawTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, int alignment, double x,
                     double y, double width, double height, const wxColour& colour, TextOverflow overflow)
{
    if (!gc || width <= 0 || height <= 0)
        return;
    cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    if (!cr)
        return;

    PangoContext* context = MakeContext(cr);
    PangoLayout* layout = MakeLayout(context, text, font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (overflow == TEXT_ELLIPSIS)
    {
        // Lines that do not fit whole are dropped and the last one kept ends with an ellipsis.
        pango_layout_set_height(layout, static_cast<int>(height * PANGO_SCALE));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    if (alignment & wxALIGN_RIGHT)
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
    else if (alignment & wxALIGN_CENTRE_HORIZONTAL)
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    else
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    double top = y;
    if (alignment & wxALIGN_BOTTOM)
        top = y + height - textHeight;
    else if (alignment & wxALIGN_CENTRE_VERTICAL)
        top = y + (height - textHeight) / 2;

    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cr, x, top);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);

    g_object_unref(layout);
    g_object_unref(context);
}

void MeasureTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, double& width,
                        double& height)
{
    width = 0;
    height = 0;
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        return;
    PangoContext* context = MakeContext(cr);
    PangoLayout* layout = MakeLayout(context, text, font);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    width = static_cast<double>(logical.width) / PANGO_SCALE;
    height = static_cast<double>(logical.height) / PANGO_SCALE;
    g_object_unref(layout);
    g_object_unref(context);
}
