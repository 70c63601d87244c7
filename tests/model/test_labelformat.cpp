#include <gtest/gtest.h>

#include "labels/labelformat.h"

namespace
{
struct FormatCase
{
    const char* name;
    int fontSize;
    int columns;
    int rows;
    int orientation;
    double pageWidth;
    double pageHeight;
    double pitchX;
    double pitchY;
    double defaultLeft;
    double defaultTop;
};

const FormatCase k_formats[LABEL_FORMAT_COUNT] = {
    {"Valdric 120 x 29 mm", 5, 2, 6, 2, 297, 210, 120, 29, 28.5, 18},
    {"Valdric 140 x 55 mm", 6, 2, 3, 2, 297, 210, 140, 55, 8.5, 22.5},
    {"Valdric 135 x 95 mm", 8, 2, 2, 2, 297, 210, 135, 95, 13.5, 10},
    {"Valdric 95 x 135 mm", 8, 2, 2, 1, 210, 297, 95, 135, 10, 13.5},
    {"Valdric 185 x 65 mm", 8, 1, 4, 1, 210, 297, 185, 65, 12.5, 18.5},
    {"Valdric 185 x 135 mm", 10, 1, 2, 1, 210, 297, 185, 135, 12.5, 13.5},
    {"Avery 105 x 35 mm", 5, 2, 8, 1, 210, 297, 105, 35, 0, 8.5},
    {"Avery 99,1 x 42,3 mm", 5, 2, 6, 1, 210, 297, 101.6, 42.3, 4.65, 21.6},
    {"Avery 99,1 x 57 mm", 6, 2, 5, 1, 210, 297, 101.6, 57, 4.65, 6},
    {"Avery 99,1 x 67,7 mm", 7, 2, 4, 1, 210, 297, 101.6, 67.7, 4.65, 13.1},
};

class LabelFormats : public testing::Test
{
protected:
    void SetUp() override { InitLabelFormats(); }
};
}

TEST_F(LabelFormats, TenFormatsWithTheirPagesPitchesAndCentredMargins)
{
    for (int i = 0; i < LABEL_FORMAT_COUNT; ++i)
    {
        SCOPED_TRACE(i);
        const CLabelFormat& f = g_labelFormats[i];
        const FormatCase& c = k_formats[i];
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.fontSize, c.fontSize);
        EXPECT_EQ(f.columns, c.columns);
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.orientation, c.orientation);
        EXPECT_EQ(f.pageWidth, c.pageWidth);
        EXPECT_EQ(f.pageHeight, c.pageHeight);
        EXPECT_NEAR(f.pitchX, c.pitchX, 1e-9);
        EXPECT_NEAR(f.pitchY, c.pitchY, 1e-9);
        EXPECT_NEAR(f.defaultLeft, c.defaultLeft, 1e-9);
        EXPECT_NEAR(f.defaultTop, c.defaultTop, 1e-9);
        EXPECT_EQ(f.left, f.defaultLeft);
        EXPECT_EQ(f.top, f.defaultTop);
        EXPECT_TRUE(f.HasDefaultMargins());
        // The grid lies on the page.
        EXPECT_LE(f.defaultLeft + f.labelWidth + f.pitchX * (f.columns - 1), f.pageWidth + 1e-9);
        EXPECT_LE(f.defaultTop + f.labelHeight + f.pitchY * (f.rows - 1), f.pageHeight + 1e-9);
    }
}

TEST_F(LabelFormats, CurrentFormatIsTheFourthAtStart)
{
    EXPECT_EQ(g_labelFormatIndex, 3);
    EXPECT_EQ(g_labelFormats[g_labelFormatIndex].name, "Valdric 95 x 135 mm");
}

TEST_F(LabelFormats, GivenPitchCountsOnlyAboveTheLabelSize)
{
    CLabelFormat f;
    f.Set(5, 2, 100, 40, 90, 45, "x", 3, 1);
    EXPECT_EQ(f.pitchX, 100);
    EXPECT_EQ(f.pitchY, 45);
    f.Set(5, 2, 100, 40, 100, 40, "x", 3, 2);
    EXPECT_EQ(f.pitchX, 100);
    EXPECT_EQ(f.pitchY, 40);
    EXPECT_EQ(f.pageWidth, 297);
}

TEST_F(LabelFormats, MarginsWithinTwoToTheMinus23AreDefault)
{
    const double tolerance = 1.0 / (1 << 23);
    CLabelFormat& f = g_labelFormats[7];
    f.left = f.defaultLeft + tolerance * 0.9;
    f.top = f.defaultTop - tolerance * 0.9;
    EXPECT_TRUE(f.HasDefaultMargins());
    f.left = f.defaultLeft + tolerance * 1.5;
    EXPECT_FALSE(f.HasDefaultMargins());
    f.left = f.defaultLeft;
    f.top = f.defaultTop - tolerance * 1.5;
    EXPECT_FALSE(f.HasDefaultMargins());
}

TEST_F(LabelFormats, FindIgnoresCase)
{
    EXPECT_EQ(FindLabelFormat("Valdric 95 x 135 mm"), 3);
    EXPECT_EQ(FindLabelFormat("VALDRIC 95 X 135 MM"), 3);
    EXPECT_EQ(FindLabelFormat("valdric 95 x 135 mm"), 3);
    EXPECT_EQ(FindLabelFormat("avery 99,1 x 67,7 mm"), 9);
    EXPECT_EQ(FindLabelFormat("Valdric 95 x 135"), -1);
    EXPECT_EQ(FindLabelFormat(""), -1);
}
