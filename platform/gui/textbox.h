// Text in a box on a graphics context, drawn with Pango.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class wxGraphicsContext;

enum TextOverflow
{
    TEXT_CLIP,    // what does not fit is cut at the box's edge
    TEXT_ELLIPSIS // the last line that fits whole ends with "…" when more text follows
};

// Text box on a context whose user unit is the millimetre: the font's size is in points,
// lines break at '\n' and wrap at words inside the width, the text is clipped to the box.
// alignment: wxALIGN_RIGHT / wxALIGN_CENTRE_HORIZONTAL, wxALIGN_BOTTOM / wxALIGN_CENTRE_VERTICAL.
void DrawTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, int alignment, double x,
                     double y, double width, double height, const wxColour& colour,
                     TextOverflow overflow = TEXT_CLIP);

// Width and height of the text without wrapping, in the context's unit; 0 without a context.
void MeasureTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, double& width,
                        double& height);
// Height of the text wrapped at that width as DrawTextGdiPlus lays it out, in the context's unit; 0 without
// a context.
double MeasureWrappedTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, double width);
