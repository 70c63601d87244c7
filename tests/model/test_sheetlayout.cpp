// The sheet's slots in window pixels, the slot under a point, what a drop does to the slots, and where the
// label view's label lies.
#include <gtest/gtest.h>

#include "labels/labelformat.h"
#include "labels/sheetlayout.h"

#include <string>
#include <vector>

namespace
{
int Format(const char* name)
{
    InitLabelFormats();
    return FindLabelFormat(name);
}

// The names of the slots, "" for an empty one.
std::vector<std::string> Names(const CPageLabel* slots, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(slots[i].name.utf8_str()));
    return names;
}
}

TEST(SheetLayout, SlotRectanglesFollowFormatZoomAndOffsets)
{
    // At 25.4 dpi a pixel is a millimetre, so each side is the layout's formula rounded by hand.
    const struct
    {
        const char* format;
        double zoom, offsetX, offsetY, dpi;
        int column, row;
        wxRect expected;
    } cases[] = {
        // (c 95 + 10) 0.5 + 77.94 = 130.44 mm -> 493.0 px; (r 135 + 13.5) 0.5 + 2.5 = 76.75 mm -> 290.1 px.
        {"Valdric 95 x 135 mm", 0.5, 77.94, 2.5, 96, 1, 1, wxRect(493, 290, 180, 255)},
        {"Valdric 95 x 135 mm", 1, 0, 0, 25.4, 0, 0, wxRect(10, 14, 95, 135)}, // 13.5 rounds away from zero
        {"Valdric 95 x 135 mm", 1, 0.5, 0, 25.4, 1, 0, wxRect(106, 14, 95, 135)}, // 105.5 -> 106
        {"Avery 105 x 35 mm", 1, 2, 3, 25.4, 1, 7, wxRect(107, 257, 105, 35)},  // 105 + 0 + 2; 7 35 + 8.5 + 3
        {"Avery 99,1 x 42,3 mm", 0.5, 0, 0, 25.4, 1, 5, wxRect(53, 117, 50, 21)}, // (101.6 + 4.65) / 2 = 53.1
        {"Valdric 135 x 95 mm", 1, 0, 0, 50.8, 1, 1, wxRect(297, 210, 270, 190)}, // two pixels a millimetre
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        const int index = Format(c.format);
        ASSERT_GE(index, 0);
        CPageLabel slots[SHEET_SLOT_COUNT];
        LayoutSlots(slots, g_labelFormats[index], c.zoom, c.offsetX, c.offsetY, c.dpi, c.dpi);
        EXPECT_EQ(c.expected, slots[SlotNumber(c.column, c.row)].rect);
    }
}

TEST(SheetLayout, SlotsOutsideTheGridKeepTheirRectanglesAndLabels)
{
    CPageLabel slots[SHEET_SLOT_COUNT];
    LayoutSlots(slots, g_labelFormats[Format("Avery 105 x 35 mm")], 1, 0, 0, 25.4, 25.4);
    slots[15].name = "Soufre";
    const wxRect old = slots[15].rect;
    EXPECT_EQ(wxRect(105, 254, 105, 35), old); // column 1, row 7 is slot 8 + 7

    // Down to a 1 x 2 format: only slots 0 and 1 are laid out, slot 15 is not touched.
    LayoutSlots(slots, g_labelFormats[Format("Valdric 185 x 135 mm")], 1, 0, 0, 25.4, 25.4);
    EXPECT_EQ(wxRect(13, 149, 185, 135), slots[1].rect);
    EXPECT_EQ(old, slots[15].rect);
    EXPECT_EQ("Soufre", slots[15].name);
    EXPECT_EQ(-1, SlotAt(slots, g_labelFormats[Format("Valdric 185 x 135 mm")], wxPoint(205, 285)))
        << "a slot outside the grid is never found";
}

TEST(SheetLayout, SlotUnderAPoint)
{
    const CLabelFormat& avery = g_labelFormats[Format("Avery 99,1 x 42,3 mm")];
    CPageLabel slots[SHEET_SLOT_COUNT];
    LayoutSlots(slots, avery, 1, 0, 0, 25.4, 25.4);
    // Columns at 4.65 (5) and 106.25 (106), 99 wide: a gap of pixels 104 and 105 between them.
    const struct
    {
        wxPoint point;
        int slot;
    } cases[] = {
        {{5, 22}, 0},    {{103, 22}, 0},   {{104, 22}, -1}, {{105, 22}, -1}, {{106, 22}, 8},
        {{204, 22}, 8},  {{205, 22}, -1},  {{50, 21}, -1},  {{50, 64}, 1},   {{150, 274}, 13},
        {{150, 275}, -1}, {{-3, 40}, -1}, {{50, -1}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.slot, SlotAt(slots, avery, c.point)) << c.point.x << ", " << c.point.y;

    // Rectangles that overlap: the first in rows-outer order wins.
    slots[8].rect = slots[0].rect;
    EXPECT_EQ(0, SlotAt(slots, avery, wxPoint(10, 30)));
    slots[1].rect = slots[8].rect = wxRect(300, 300, 10, 10);
    EXPECT_EQ(8, SlotAt(slots, avery, wxPoint(305, 305))) << "row 0 of column 1 before row 1 of column 0";
}

TEST(SheetLayout, DropRules)
{
    CLabel shown;
    shown.name = "Shown";
    const struct
    {
        const char* what;
        int source, target;
        bool fromLabelView;
        std::vector<std::string> after;
        bool changed;
    } cases[] = {
        {"move onto an empty slot", 0, 2, false, {"", "B", "A", ""}, true},
        {"move onto a filled slot replaces it", 0, 1, false, {"", "A", "", ""}, true},
        {"onto its own slot", 1, 1, false, {"A", "B", "", ""}, false},
        {"between the slots or outside the view", 1, -1, false, {"A", "", "", ""}, true},
        {"the shown label onto an empty slot", -1, 3, true, {"A", "B", "", "Shown"}, true},
        {"the shown label onto a filled slot", -1, 0, true, {"Shown", "B", "", ""}, true},
        {"the shown label outside every slot", -1, -1, true, {"A", "B", "", ""}, false},
        {"no label dragged", -1, 2, false, {"A", "B", "", ""}, false},
        {"a target beyond the slots", 0, SHEET_SLOT_COUNT, false, {"", "B", "", ""}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CPageLabel slots[SHEET_SLOT_COUNT];
        slots[0].name = "A";
        slots[0].quantity = "1 L";
        slots[1].name = "B";
        slots[1].custom = true;
        const bool changed = DropOnSheet(slots, c.source, c.target, c.fromLabelView ? &shown : nullptr);
        EXPECT_EQ(c.changed, changed);
        EXPECT_EQ(c.after, Names(slots, 4));
    }

    // A move carries the whole label and empties the source completely; both slots keep their places.
    CPageLabel slots[SHEET_SLOT_COUNT];
    slots[9].name = "Moved";
    slots[9].quantity = "250 mL";
    slots[9].custom = true;
    slots[9].pictograms = {1, 2};
    slots[9].rect = wxRect(10, 20, 30, 40);
    slots[4].rect = wxRect(50, 60, 30, 40);
    ASSERT_TRUE(DropOnSheet(slots, 9, 4, nullptr));
    EXPECT_EQ("250 mL", slots[4].quantity);
    EXPECT_TRUE(slots[4].custom);
    EXPECT_EQ((std::vector<int>{1, 2}), slots[4].pictograms);
    EXPECT_TRUE(slots[9].quantity.empty() && slots[9].pictograms.empty() && !slots[9].custom);
    EXPECT_EQ(wxRect(50, 60, 30, 40), slots[4].rect);
    EXPECT_EQ(wxRect(10, 20, 30, 40), slots[9].rect);
    // The label view keeps its label.
    ASSERT_TRUE(DropOnSheet(slots, -1, 5, &shown));
    EXPECT_EQ("Shown", shown.name);
}

TEST(SheetLayout, LabelViewRectangle)
{
    // 96 dpi: offsets 77.94 and 2.5 mm are 294.6 and 9.4 px; 95 x 135 mm at 0.5 are 179.5 and 255.1 px.
    EXPECT_EQ(wxRect(295, 9, 180, 255), LabelViewRect(0.5, 77.94, 2.5, 95, 135, 96, 96));
    EXPECT_EQ(wxRect(3, 2, 0, 0), LabelViewRect(0, 2.5, 1.5, 95, 135, 25.4, 25.4));
}
