#include "labels/pagesetuplayout.h"

#include "labels/labelformat.h"

#include <algorithm>

CPreviewLayout LayoutPagePreview(const wxRect& area, const wxSize& a4, bool portrait, const wxSize& shadowOffset)
{
    CPreviewLayout layout;
    if (a4.x <= 0 || a4.y <= 0)
        return layout;
    const double k = std::min(static_cast<double>(area.height) / a4.y, static_cast<double>(area.width) / a4.x);
    const int across = static_cast<int>(k * a4.x);
    const int down = static_cast<int>(k * a4.y);
    const wxSize size = portrait ? wxSize(across, down) : wxSize(down, across);
    layout.preview = wxRect(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y);
    layout.shadow = layout.preview;
    layout.shadow.Offset(shadowOffset.x, shadowOffset.y);
    return layout;
}

double PreviewZoom(double previewWidthMm, double previewHeightMm, double pageWidth, double pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 0;
    return std::min(previewHeightMm / pageHeight, previewWidthMm / pageWidth);
}

EMarginCheck CheckMarginValues(double left, double top, double largestLeft, double largestTop, bool printerKnown,
                               double printerLeft, double printerTop)
{
    if (!IsUsableMargin(left, largestLeft))
        return MARGIN_LEFT_UNUSABLE;
    if (!IsUsableMargin(top, largestTop))
        return MARGIN_TOP_UNUSABLE;
    if (!printerKnown || (printerLeft <= left && printerTop <= top))
        return MARGINS_ACCEPTED;
    // A sheet as wide as the paper cannot keep off the printer's border: its minimums would be refused in turn.
    if (IsUsableMargin(printerLeft, largestLeft) && IsUsableMargin(printerTop, largestTop))
        return MARGINS_BEYOND_PRINTER;
    return MARGINS_CUT_BY_PRINTER;
}
