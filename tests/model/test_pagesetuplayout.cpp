// The page setup dialog's preview geometry and the margins it accepts.
#include <gtest/gtest.h>

#include "labels/pagesetuplayout.h"

#include <cmath>
#include <limits>

TEST(PageSetupLayout, PreviewOfThePage)
{
    // 80 x 80 dialog units from (80, 8) at 2 pixels a unit; A4 at 96 dpi is 794 x 1123 pixels.
    const wxRect area(160, 16, 160, 160);
    const wxSize a4(794, 1123);
    const struct
    {
        const char* what;
        wxRect areaRect;
        bool portrait;
        wxRect preview;
    } cases[] = {
        // k = min(160 / 1123, 160 / 794) = 0.14248: 113.1 x 160 -> 113 x 160, centred: 160 + 47 / 2.
        {"portrait", area, true, wxRect(183, 16, 113, 160)},
        {"landscape: turned, wider than high", area, false, wxRect(160, 39, 160, 113)},
        {"a wide area", wxRect(0, 0, 400, 100), true, wxRect(165, 0, 70, 100)},
        {"a wide area, landscape", wxRect(0, 0, 400, 100), false, wxRect(150, 15, 100, 70)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CPreviewLayout layout = LayoutPagePreview(c.areaRect, a4, c.portrait, wxSize(10, 10));
        EXPECT_EQ(c.preview, layout.preview);
        EXPECT_EQ(wxRect(c.preview.x + 10, c.preview.y + 10, c.preview.width, c.preview.height), layout.shadow);
    }
    EXPECT_EQ(wxRect(), LayoutPagePreview(area, wxSize(0, 0), true, wxSize(10, 10)).preview) << "no screen size";
}

TEST(PageSetupLayout, PreviewZoomFitsThePage)
{
    EXPECT_DOUBLE_EQ(30.0 / 210, PreviewZoom(30, 50, 210, 297));
    EXPECT_DOUBLE_EQ(30.0 / 210, PreviewZoom(50, 30, 297, 210));
    EXPECT_DOUBLE_EQ(40.0 / 297, PreviewZoom(100, 40, 210, 297));
    EXPECT_EQ(0, PreviewZoom(30, 50, 0, 297));
}

TEST(PageSetupLayout, MarginsAccepted)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* what;
        double left, top;
        bool printerKnown;
        double printerLeft, printerTop;
        EMarginCheck result;
    } cases[] = {
        {"as typed, no printer known", 0, 0, false, 4.2, 4.2, MARGINS_ACCEPTED},
        {"inside the printable area", 10, 13.5, true, 4.2, 4.2, MARGINS_ACCEPTED},
        {"on the printer's own minimums", 4.2, 4.2, true, 4.2, 4.2, MARGINS_ACCEPTED},
        {"left in the unprintable border", 0, 13.5, true, 4.2, 4.2, MARGINS_BEYOND_PRINTER},
        {"top in the unprintable border", 10, 4.1, true, 4.2, 4.2, MARGINS_BEYOND_PRINTER},
        {"a negative left margin", -0.5, 10, false, 0, 0, MARGIN_LEFT_UNUSABLE},
        {"a left margin at the page's width", 210, 10, false, 0, 0, MARGIN_LEFT_UNUSABLE},
        {"just inside the page", 209.9, 296.9, false, 0, 0, MARGINS_ACCEPTED},
        {"an infinite left margin", inf, 10, true, 4.2, 4.2, MARGIN_LEFT_UNUSABLE},
        {"a top margin that is not a number", 10, nan, true, 4.2, 4.2, MARGIN_TOP_UNUSABLE},
        {"a top margin below the page", 10, 297, false, 0, 0, MARGIN_TOP_UNUSABLE},
        {"both unusable: the left one first", -1, -1, false, 0, 0, MARGIN_LEFT_UNUSABLE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CheckMarginValues(c.left, c.top, 210, 297, c.printerKnown, c.printerLeft, c.printerTop))
            << c.what;
}
