// Text in a box on a graphics context, drawn with Pango.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class wxGraphicsContext;

// Text box on a context whose user unit is the millimetre: the font's size is in points,
// lines break at '\n' and wrap at words inside the width, the text is clipped to the box.
// alignment: wxALIGN_RIGHT / wxALIGN_CENTRE_HORIZONTAL, wxALIGN_BOTTOM / wxALIGN_CENTRE_VERTICAL.
void DrawTextGdiPlus(wxGraphicsContext* gc, const wxString& text, const wxFont& font, int alignment, double x,
                     double y, double width, double height, const wxColour& colour);
