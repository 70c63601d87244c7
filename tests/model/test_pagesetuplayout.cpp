// The page setup dialog's preview geometry and the margins it accepts.
#include <gtest/gtest.h>

#include "labels/labelformat.h"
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
    // "Avery 99,1 x 42,3 mm": a grid of 200.7 x 253.8 mm on a 210 x 297 page.
    const double largestLeft = 210 - (99.1 + 101.6), largestTop = 297 - 6 * 42.3;
    const struct
    {
        const char* what;
        double left, top;
        bool printerKnown;
        double printerLeft, printerTop;
        EMarginCheck result;
    } cases[] = {
        {"as typed, no printer known", 0, 0, false, 4.2, 4.2, MARGINS_ACCEPTED},
        {"inside the printable area", 4.65, 21.6, true, 4.2, 4.2, MARGINS_ACCEPTED},
        {"on the printer's own minimums", 4.2, 4.2, true, 4.2, 4.2, MARGINS_ACCEPTED},
        {"left in the unprintable border", 0, 13.5, true, 4.2, 4.2, MARGINS_BEYOND_PRINTER},
        {"top in the unprintable border", 4.65, 4.1, true, 4.2, 4.2, MARGINS_BEYOND_PRINTER},
        {"a negative left margin", -0.5, 10, false, 0, 0, MARGIN_LEFT_UNUSABLE},
        {"the last column off the page", 150, 10, false, 0, 0, MARGIN_LEFT_UNUSABLE},
        {"the last column over the edge by a tenth", 9.4, 10, false, 0, 0, MARGIN_LEFT_UNUSABLE},
        {"the grid against both edges, typed as shown", 9.3, 43.2, false, 0, 0, MARGINS_ACCEPTED},
        {"the last row over the edge", 9.3, 43.3, false, 0, 0, MARGIN_TOP_UNUSABLE},
        {"printer minimums that would push the grid off", 0, 0, true, 9.5, 4.2, MARGINS_CUT_BY_PRINTER},
        {"an infinite left margin", inf, 10, true, 4.2, 4.2, MARGIN_LEFT_UNUSABLE},
        {"a top margin that is not a number", 4, nan, true, 4.2, 4.2, MARGIN_TOP_UNUSABLE},
        {"both unusable: the left one first", -1, -1, false, 0, 0, MARGIN_LEFT_UNUSABLE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CheckMarginValues(c.left, c.top, largestLeft, largestTop, c.printerKnown, c.printerLeft,
                                              c.printerTop))
            << c.what;
}

TEST(PageSetupLayout, LargestMarginsOfEachFormatAreTwiceItsDefaults)
{
    // The default margins centre the grid, so the grid touches the far edges at twice them.
    InitLabelFormats();
    for (const CLabelFormat& f : g_labelFormats)
    {
        SCOPED_TRACE(f.name.utf8_str());
        EXPECT_NEAR(2 * f.defaultLeft, f.LargestLeft(), 1e-9);
        EXPECT_NEAR(2 * f.defaultTop, f.LargestTop(), 1e-9);
        EXPECT_NEAR(f.pageWidth, f.LargestLeft() + (f.columns - 1) * f.pitchX + f.labelWidth, 1e-9);
    }
    const CLabelFormat& avery = g_labelFormats[FindLabelFormat("Avery 99,1 x 42,3 mm")];
    EXPECT_NEAR(9.3, avery.LargestLeft(), 1e-9);
    EXPECT_NEAR(43.2, avery.LargestTop(), 1e-9);
}
