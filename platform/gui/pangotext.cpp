// Text boxes drawn with Pango on the graphics context's cairo context.
#include "platform/gui/textbox.h"

#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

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

// A CR LF pair is one line break, as in the texts written on Windows. An empty line gets a no-break
// space: Pango gives a line without glyphs only a sliver of height, so blank lines would vanish.
std::string LayoutText(const wxString& text)
{
    wxString lines(text);
    lines.Replace("\r\n", "\n");
    while (lines.Replace("\n\n", wxS("\n\u00A0\n")) > 0)
    {
    }
    const wxScopedCharBuffer utf8 = lines.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

PangoLayout* MakeLayout(PangoContext* context, const std::string& utf8, const wxFont& font)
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
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    return layout;
}

int LayoutHeight(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.height;
}

// Bytes of the text up to the end of the last line that lies whole within the height.
size_t EndOfLastWholeLine(PangoLayout* layout, int height)
{
    size_t end = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do
    {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(iter, nullptr, &line);
        if (line.y + line.height > height)
            break;
        const PangoLayoutLine* current = pango_layout_iter_get_line_readonly(iter);
        end = static_cast<size_t>(current->start_index + current->length);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return end;
}

void TrimTrailingBlanks(std::string& text)
{
    for (;;)
    {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t'))
            text.pop_back();
        else if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\xC2\xA0") == 0) // no-break space
            text.erase(text.size() - 2);
        else
            return;
    }
}

// Cuts the text after its last whole line and ends it with an ellipsis, dropping words while the
// ellipsis itself would need a further line. Pango's own ellipsis does not cross a line break: a
// paragraph below the box would vanish without a mark.
void EllipsizeToHeight(PangoLayout* layout, const std::string& text, int height)
{
    if (LayoutHeight(layout) <= height)
        return;
    std::string kept = text.substr(0, EndOfLastWholeLine(layout, height));
    for (;;)
    {
        TrimTrailingBlanks(kept);
        const std::string shown = kept + "\xE2\x80\xA6";
        pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
        if (kept.empty() || LayoutHeight(layout) <= height)
            return;
        const size_t space = kept.find_last_of(' ');
        if (space == std::string::npos || space == 0)
        {
            // One long word: drop its last character (whole UTF-8 sequences).
            size_t cut = kept.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80)
                --cut;
            kept.erase(cut);
        }
        else
            kept.erase(space);
    }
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
    const std::string utf8 = LayoutText(text);
    PangoLayout* layout = MakeLayout(context, utf8, font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (overflow == TEXT_ELLIPSIS)
        EllipsizeToHeight(layout, utf8, static_cast<int>(height * PANGO_SCALE));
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

double MeasureWrappedTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, double width)
{
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr || width <= 0)
        return 0;
    PangoContext* context = MakeContext(cr);
    PangoLayout* layout = MakeLayout(context, LayoutText(text), font);
    // As DrawTextGdiPlus wraps it.
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    const double height = static_cast<double>(LayoutHeight(layout)) / PANGO_SCALE;
    g_object_unref(layout);
    g_object_unref(context);
    return height;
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
    PangoLayout* layout = MakeLayout(context, LayoutText(text), font);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    width = static_cast<double>(logical.width) / PANGO_SCALE;
    height = static_cast<double>(logical.height) / PANGO_SCALE;
    g_object_unref(layout);
    g_object_unref(context);
}
