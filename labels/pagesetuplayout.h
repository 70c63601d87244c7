// The page setup dialog without its window: where its preview of the sheet lies and how it is scaled, and
// which margins it accepts.
#pragma once

#include <wx/gdicmn.h>

struct CPreviewLayout
{
    wxRect preview; // the page
    wxRect shadow;  // the page moved right and down
};

// An A4 page of `a4` pixels scaled to fit the area, turned for a landscape sheet, centred in it; the shadow
// moved by `shadowOffset` pixels.
CPreviewLayout LayoutPagePreview(const wxRect& area, const wxSize& a4, bool portrait, const wxSize& shadowOffset);

// Scale from the sheet's millimetres to the preview's: the preview's size in millimetres over the page's.
double PreviewZoom(double previewWidthMm, double previewHeightMm, double pageWidth, double pageHeight);

enum EMarginCheck
{
    MARGINS_ACCEPTED,
    MARGIN_LEFT_UNUSABLE,
    MARGIN_TOP_UNUSABLE,
    MARGINS_BEYOND_PRINTER, // inside the printer's unprintable border: offer its minimums
    MARGINS_CUT_BY_PRINTER  // inside it, and its minimums would push the grid off the page: warn
};

// The left margin is checked first, then the top one (each from 0 to the largest with which the grid stays
// on the page), then the printer's unprintable border when a printer is known and its minimums would keep
// the grid on the page.
EMarginCheck CheckMarginValues(double left, double top, double largestLeft, double largestTop, bool printerKnown,
                               double printerLeft, double printerTop);
