// What the labels need of a graphics context beyond the toolkit's calls, done on its cairo context: dashed
// outlines measured in device pixels, and the print surface a sheet is drawn on.
#pragma once

#include <wx/colour.h>

class wxGraphicsContext;

// The outline of a rectangle given in the context's units, one device pixel wide, in dashes and gaps of
// those lengths in device pixels (1 and 1 for dots), whatever the context's scale.
void StrokeDashedRect(wxGraphicsContext* gc, double x, double y, double width, double height, const wxColour& colour,
                      double dash, double gap);

// True when the context draws into a document (PDF, PostScript, SVG) rather than pixels: images then go in
// whole, once each, and the printer scales them.
bool DrawsIntoDocument(wxGraphicsContext* gc);

// Puts the context's origin on the print surface's own origin, the corner of the paper, keeping its scale.
// wxGTK moves the origin of a landscape page by a margin that GTK did not apply (7.9 mm on A4); a page
// turned by the context itself keeps its origin.
void MoveOriginToPaperCorner(wxGraphicsContext* gc);
