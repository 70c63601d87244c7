// Where the lines of a PDF text box go: wrapped at the box's width, as many as its height holds, aligned
// in it. Lengths are in one unit (the millimetre); the line height is the font size.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

enum EPdfAlign
{
    PDF_ALIGN_LEFT = 0,
    PDF_ALIGN_CENTRE = 1,
    PDF_ALIGN_RIGHT = 2
};

enum EPdfVerticalAlign
{
    PDF_VALIGN_TOP = 0,
    PDF_VALIGN_MIDDLE = 1,
    PDF_VALIGN_BOTTOM = 2
};

using PdfCharWidth = std::function<double(wxUniChar c)>;

// The lines of the text: '\n' ends a line ('\r' is dropped); a line longer than the width breaks at its
// last space that fits, and a word longer than the width breaks between two characters. Spaces at a
// break are dropped.
std::vector<wxString> WrapText(const wxString& text, double width, const PdfCharWidth& charWidth);

struct CPdfTextLine
{
    wxString text;
    // Left end and top of the line, from the box's top-left corner.
    double x = 0;
    double top = 0;
};

// The lines drawn: the smaller of the lines the text needs and floor(height / lineHeight); middle
// alignment centres them in the height, bottom alignment sets the last on the bottom edge.
std::vector<CPdfTextLine> LayoutTextBox(const wxString& text, double width, double height, double lineHeight,
                                        int align, int verticalAlign, const PdfCharWidth& charWidth);

// The largest font size from `size` down to `minSize` (in steps of a quarter point) at which the whole
// text stands in the box: every word within the width and every line within the height, the line
// height being the size. charWidth gives a character's width at 1 pt; pointLength is the length of a
// point in the box's unit. minSize when even that size does not hold the text.
double FitTextBoxSize(const wxString& text, double width, double height, double size, double minSize,
                      double pointLength, const PdfCharWidth& charWidth);
