#include "labels/labelformat.h"

#include <algorithm>
#include <cmath>

namespace
{
const double k_marginTolerance = 1.0 / (1 << 23);

bool WithinTolerance(double value, double reference)
{
    return reference - k_marginTolerance <= value && value <= reference + k_marginTolerance;
}
}

CLabelFormat g_labelFormats[LABEL_FORMAT_COUNT];
int g_labelFormatIndex = 3;

void CLabelFormat::Set(int newFontSize, int newColumns, double newLabelWidth, double newLabelHeight,
                       double givenPitchX, double givenPitchY, const wxString& newName, int newRows,
                       int newOrientation)
{
    name = newName;
    labelWidth = newLabelWidth;
    labelHeight = newLabelHeight;
    fontSize = newFontSize;
    columns = newColumns;
    rows = newRows;
    orientation = newOrientation;
    pageWidth = orientation == 1 ? 210 : 297;
    pageHeight = orientation == 1 ? 297 : 210;
    pitchX = givenPitchX > labelWidth ? givenPitchX : labelWidth;
    pitchY = givenPitchY > labelHeight ? givenPitchY : labelHeight;
    defaultLeft = (pageWidth - (labelWidth + pitchX * (columns - 1))) / 2;
    defaultTop = (pageHeight - (labelHeight + pitchY * (rows - 1))) / 2;
    left = defaultLeft;
    top = defaultTop;
}

bool CLabelFormat::HasDefaultMargins() const
{
    return WithinTolerance(left, defaultLeft) && WithinTolerance(top, defaultTop);
}

void InitLabelFormats()
{
    g_labelFormats[0].Set(5, 2, 120, 29, -1, -1, "Valdric 120 x 29 mm", 6, 2);
    g_labelFormats[1].Set(6, 2, 140, 55, -1, -1, "Valdric 140 x 55 mm", 3, 2);
    g_labelFormats[2].Set(8, 2, 135, 95, -1, -1, "Valdric 135 x 95 mm", 2, 2);
    g_labelFormats[3].Set(8, 2, 95, 135, -1, -1, "Valdric 95 x 135 mm", 2, 1);
    g_labelFormats[4].Set(8, 1, 185, 65, -1, -1, "Valdric 185 x 65 mm", 4, 1);
    g_labelFormats[5].Set(10, 1, 185, 135, -1, -1, "Valdric 185 x 135 mm", 2, 1);
    g_labelFormats[6].Set(5, 2, 105, 35, -1, -1, "Avery 105 x 35 mm", 8, 1);
    g_labelFormats[7].Set(5, 2, 99.1, 42.3, 101.6, -1, "Avery 99,1 x 42,3 mm", 6, 1);
    g_labelFormats[8].Set(6, 2, 99.1, 57, 101.6, -1, "Avery 99,1 x 57 mm", 5, 1);
    g_labelFormats[9].Set(7, 2, 99.1, 67.7, 101.6, -1, "Avery 99,1 x 67,7 mm", 4, 1);
}

double CLabelFormat::LargestLeft() const
{
    return std::max(0.0, pageWidth - (labelWidth + pitchX * (columns - 1)));
}

double CLabelFormat::LargestTop() const
{
    return std::max(0.0, pageHeight - (labelHeight + pitchY * (rows - 1)));
}

bool IsUsableMargin(double margin, double largest)
{
    // A margin typed as its "%g" text lands a rounding step above the largest one.
    return std::isfinite(margin) && margin >= 0 && margin <= largest + 1e-6;
}

int FindLabelFormat(const wxString& name)
{
    for (int i = 0; i < LABEL_FORMAT_COUNT; ++i)
    {
        if (g_labelFormats[i].name.CmpNoCase(name) == 0)
            return i;
    }
    return -1;
}
