// Drawn tool bar, tab bar and status bar: layout, states, the click rules and the commands sent.
#include "guitest.h"

#include "ui/barlayout.h"
#include "ui/ids.h"
#include "ui/statusbar.h"
#include "ui/tabbar.h"
#include "ui/toolbar.h"

#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>

namespace
{
// Builds a w by h bitmap of one colour. Sizes drive the layout checks, and colours let the paint
// test tell which state image was drawn: blue by default for normal, red for hover, green for
// pressed.
wxBitmap Solid(int w, int h, const wxColour& colour = *wxBLUE)
{
    wxImage image(w, h);
    // Sets every pixel of the image, so none keeps the content the wxImage constructor gave it.
    image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// A shown frame holding one bar, with the commands that reach the frame recorded.
class BarTest : public testing::Test
{
protected:
    // The frame's client area is 600 wide, so a bar set to 600 pixels spans it. Both recorders are
    // bound to the frame before any bar exists, so each command a bar sends up to its parent is
    // recorded.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bars", wxPoint(50, 50), wxSize(600, 200));
        // A wxFrame with a single child resizes that child to fill its client area. This second
        // window keeps each bar at the size its fixture sets.
        new wxWindow(frame, wxID_ANY, wxPoint(0, 150), wxSize(10, 10)); // no sole child to fill the frame
        // Tool bar clicks are counted as wxEVT_MENU; tab selections are counted as wxEVT_BUTTON.
        menus = std::make_unique<guitest::CEventRecorder>(frame, wxEVT_MENU);
        buttons = std::make_unique<guitest::CEventRecorder>(frame, wxEVT_BUTTON);
    }
    void TearDown() override
    {
        // The recorders are bound to the frame, so they are reset while it still exists.
        menus.reset();
        buttons.reset();
        // Destroy only schedules a top-level window's deletion. The flush that follows lets it
        // happen before the next test builds its own frame.
        frame->Destroy();
        guitest::Flush();
    }

    // Owned by wxWidgets and deleted through Destroy, not by the fixture.
    wxFrame* frame = nullptr;
    std::unique_ptr<guitest::CEventRecorder> menus;
    std::unique_ptr<guitest::CEventRecorder> buttons;
};

class ToolBarTest : public BarTest
{
protected:
    // The tools measure 40x30, 50x20 and 30x36, so they sit at x 0, 40 and 90, their widths sum to
    // 120, and the tallest is 36. Only tool 101 has hover (red) and pressed (green) images, and no
    // tool has a disabled image.
    void SetUp() override
    {
        BarTest::SetUp();
        bar = new CMyToolBar(frame);
        // The height of 10 is below every tool's height; Realize is expected to raise it to 36.
        bar->SetSize(0, 0, 600, 10);
        ASSERT_TRUE(bar->AddTool(Solid(40, 30), 101, Solid(40, 30, *wxRED), Solid(40, 30, *wxGREEN), wxNullBitmap,
                                 "Premier"));
        ASSERT_TRUE(bar->AddTool(Solid(50, 20), 102, wxNullBitmap, wxNullBitmap, wxNullBitmap, "Second"));
        ASSERT_TRUE(bar->AddTool(Solid(30, 36), 103, wxNullBitmap, wxNullBitmap, wxNullBitmap, "Troisième"));
        bar->Realize();
        // Mouse handling and painting are checked on a shown window.
        ASSERT_TRUE(guitest::ShowAndWait(frame));
    }

    // Centre of a tool's rectangle.
    wxPoint At(int id)
    {
        // EXPECT rather than ASSERT because the helper returns a value. An unknown id records a
        // failure and yields the centre of an empty rectangle. Tool 102 at (40,0,50,20) gives
        // (65,10).
        wxRect rect;
        EXPECT_TRUE(bar->GetToolRect(id, rect));
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    CMyToolBar* bar = nullptr;
    // Right of the tools, which end at x 120, yet inside the 600-pixel bar.
    const wxPoint outside{500, 5};
};
}

TEST(BarLayout, ItemsTouchFromTheLeft)
{
    std::vector<wxRect> rects;
    // Items are placed side by side at y 0, each starting where the previous one ends: x 0, then
    // 0+40, then 40+50. The return value is the summed width, 40+50+30 = 120.
    EXPECT_EQ(120, LayoutBarItems({wxSize(40, 30), wxSize(50, 20), wxSize(30, 36)}, rects));
    ASSERT_EQ(3u, rects.size());
    EXPECT_EQ(wxRect(0, 0, 40, 30), rects[0]);
    EXPECT_EQ(wxRect(40, 0, 50, 20), rects[1]);
    EXPECT_EQ(wxRect(90, 0, 30, 36), rects[2]);
    // The vector still holds three rectangles here, so this checks it is emptied rather than
    // appended to.
    EXPECT_EQ(0, LayoutBarItems({}, rects));
    EXPECT_TRUE(rects.empty());
}

// The rows follow client / tile + 1 in integer division: 250/100 = 2 gives 3, and 50/100 = 0 gives
// 1. A tile width of 0 is the exception and gives 0.
TEST(BarLayout, BackgroundTiles)
{
    struct Case
    {
        int client, tile, copies;
    } cases[] = {
        {50, 100, 1},  // narrower than the image: one copy
        {250, 100, 3}, // two and a half times as wide: three
        {200, 100, 3}, // n + 1 copies, the last one outside
        {0, 100, 1},   {300, 0, 0}, // an image of width 0 draws nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.copies, BackgroundTileCount(c.client, c.tile)) << c.client << " / " << c.tile;
}

TEST_F(ToolBarTest, RealizeGivesWidthHeightAndRectangles)
{
    // toolsWidth is the summed width and height is the tallest tool. The client width stays at the
    // 600 set by the fixture.
    EXPECT_EQ(120, bar->toolsWidth);
    EXPECT_EQ(36, bar->height);
    EXPECT_EQ(36, bar->GetClientSize().y);
    EXPECT_EQ(600, bar->GetClientSize().x);
    wxRect rect;
    ASSERT_TRUE(bar->GetToolRect(102, rect));
    EXPECT_EQ(wxRect(40, 0, 50, 20), rect);
    ASSERT_TRUE(bar->GetToolRect(103, rect));
    EXPECT_EQ(wxRect(90, 0, 30, 36), rect);
    // An id that was never added is refused.
    EXPECT_FALSE(bar->GetToolRect(999, rect));

    // A taller background sets the height.
    bar->background = Solid(10, 44);
    // The 44-pixel background is taller than any tool, so it sets the height. Its width of 10
    // plays no part in toolsWidth.
    bar->Realize();
    EXPECT_EQ(44, bar->height);
    EXPECT_EQ(120, bar->toolsWidth);
}

TEST_F(ToolBarTest, EmptyImageAddsNothingAndUnknownIdIsRefused)
{
    // A null normal image is refused even when the other three images are valid, and no tool is
    // added.
    EXPECT_FALSE(bar->AddTool(wxNullBitmap, 104, Solid(5, 5), Solid(5, 5), Solid(5, 5), "Vide"));
    EXPECT_EQ(3u, bar->GetTools().size());
    // Refusing an unknown id leaves every existing tool enabled.
    EXPECT_FALSE(bar->EnableTool(999, false));
    for (const auto& tool : bar->GetTools())
        EXPECT_TRUE(tool->enabled);
}

TEST_F(ToolBarTest, StateImagesFallBackToTheNormalOne)
{
    // Raw pointers into items the bar owns through unique_ptr.
    CMyToolBarItem* first = bar->GetTools()[0].get();
    CMyToolBarItem* second = bar->GetTools()[1].get();
    // The order traced here is disabled over pressed over hover over normal. A missing image of
    // the chosen state falls back to the normal image rather than to the next state.
    first->hover = true;
    EXPECT_TRUE(first->StateBitmap().IsSameAs(first->hoverBitmap));
    first->pressed = true;
    EXPECT_TRUE(first->StateBitmap().IsSameAs(first->pressedBitmap));
    first->enabled = false; // no disabled image: the normal one, even when hovered
    EXPECT_TRUE(first->StateBitmap().IsSameAs(first->bitmap));
    second->hover = true; // no hover image
    EXPECT_TRUE(second->StateBitmap().IsSameAs(second->bitmap));
}

// The click table: each row is a sequence of pointer actions and the commands it must send.
TEST_F(ToolBarTest, ClickTable)
{
    enum Action
    {
        Press,
        DoubleClick,
        MoveOff,
        MoveBack,
        Release,
        ReleaseOff
    };
    // commands is the number of wxEVT_MENU events the row must produce; every one must carry id
    // 101.
    struct Case
    {
        const char* name;
        std::vector<Action> actions;
        bool disabled;
        size_t commands;
    } cases[] = {
        {"press and release", {Press, Release}, false, 1},
        {"press, move off, release", {Press, MoveOff, ReleaseOff}, false, 0},
        {"press, off, back, release", {Press, MoveOff, MoveBack, Release}, false, 1},
        {"disabled tool", {Press, Release}, true, 0},
        {"double click", {Press, Release, DoubleClick, Release}, false, 2},
    };
    // Rows share one bar, so each row starts by setting tool 101's enabled state. The checks at
    // the end of the loop require the previous row to have left no press or capture behind.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        menus->ids.clear();
        bar->EnableTool(101, !c.disabled);
        const wxPoint on = At(101);
        for (Action action : c.actions)
        {
            switch (action)
            {
            case Press:
                guitest::LeftDown(bar, on);
                EXPECT_TRUE(bar->HasCapture()); // taken even for a disabled tool
                // A disabled tool still takes the capture but is never recorded as the pressed
                // tool.
                EXPECT_EQ(c.disabled ? nullptr : bar->GetTools()[0].get(), bar->GetPressedTool());
                break;
            case DoubleClick:
                // In the double-click row, the double click acts as a second press, so Press,
                // Release, DoubleClick, Release sends two commands.
                guitest::LeftDClick(bar, on);
                break;
            case MoveOff:
                guitest::MoveTo(bar, outside, true);
                break;
            case MoveBack:
                guitest::MoveTo(bar, on, true);
                break;
            case Release:
                guitest::LeftUp(bar, on);
                break;
            case ReleaseOff:
                guitest::LeftUp(bar, outside);
                break;
            }
        }
        EXPECT_EQ(c.commands, menus->Count());
        for (int id : menus->ids)
            EXPECT_EQ(101, id);
        // Whatever the sequence, including a release off the tool or a press on a disabled one,
        // the bar ends with no pressed tool, no capture and the pressed flag cleared.
        EXPECT_EQ(nullptr, bar->GetPressedTool());
        EXPECT_FALSE(bar->HasCapture());
        EXPECT_FALSE(bar->GetTools()[0]->pressed);
    }
}

// The X server's own double click (GTK drops the press before it): two commands, not three.
TEST_F(ToolBarTest, RealDoubleClickSendsTwoCommands)
{
    // Events go through the windowing system rather than being sent straight to the bar.
    wxUIActionSimulator mouse;
    mouse.MouseMove(bar->ClientToScreen(At(102)));
    // Waits until tool 102 is hovered, so the pointer is known to be over it before the click.
    ASSERT_TRUE(guitest::WaitFor([this] { return bar->GetHoverTool() == bar->GetTools()[1].get(); }));
    mouse.MouseDblClick();
    // The last release frees the capture: every event of the double click has arrived by then.
    EXPECT_TRUE(guitest::WaitFor([this] { return menus->Count() >= 2 && !bar->HasCapture(); }));
    // The flush and the exact count make a late third command fail the test.
    guitest::Flush();
    EXPECT_EQ(2u, menus->Count());
    // Moves the real pointer onto the empty part of the bar.
    mouse.MouseMove(bar->ClientToScreen(outside));
}

// What the bar paints for each state of a tool: blue normal, red hovered, green pressed, yellow disabled.
TEST_F(ToolBarTest, PaintsTheStateImageOverTheTiles)
{
    // The black tile has the tools' full height, so the height stays 36. Its width of 7 makes many
    // tiles: 600 / 7 + 1 = 86.
    bar->background = Solid(7, 36, wxColour(0, 0, 0));
    bar->Realize();
    CMyToolBarItem* first = bar->GetTools()[0].get();
    // Only tool 101 gets a disabled image, in yellow, set after Realize.
    first->disabledBitmap = Solid(40, 30, wxColour(255, 255, 0));
    // The colour shown at a point once it is the one awaited, or after a while the one shown then.
    auto colourAt = [this](const wxPoint& p, const wxColour& awaited) {
        // GrabWhen retries the grab until the pixel matches. Comparing the returned colour reports
        // the actual colour if it never does.
        return guitest::PixelOf(guitest::GrabWhen(bar, [&](const wxImage& shown) {
            return guitest::PixelOf(shown, p) == awaited;
        }), p);
    };
    EXPECT_EQ(*wxBLUE, colourAt(At(101), *wxBLUE));
    // x 300 lies beyond the tools' 120 pixels, so only the background is painted there.
    EXPECT_EQ(wxColour(0, 0, 0), colourAt(wxPoint(300, 10), wxColour(0, 0, 0))); // the tiled background
    guitest::MoveTo(bar, At(101));
    EXPECT_EQ(*wxRED, colourAt(At(101), *wxRED));
    guitest::LeftDown(bar, At(101));
    EXPECT_EQ(*wxGREEN, colourAt(At(101), *wxGREEN));
    // Releasing off the tool ends the press without sending a command, as in the click table.
    guitest::LeftUp(bar, outside);
    bar->EnableTool(101, false);
    EXPECT_EQ(wxColour(255, 255, 0), colourAt(At(101), wxColour(255, 255, 0)));
}

// Losing the capture cancels the press, so a later release over the same tool sends nothing.
TEST_F(ToolBarTest, CaptureLostCancelsThePress)
{
    guitest::LeftDown(bar, At(102));
    ASSERT_NE(nullptr, bar->GetPressedTool());
    wxMouseCaptureLostEvent lost(bar->GetId());
    bar->ReleaseMouse(); // what the system does before telling the window
    // Delivered synchronously, so the press state can be checked right after.
    bar->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(nullptr, bar->GetPressedTool());
    guitest::LeftUp(bar, At(102));
    EXPECT_EQ(0u, menus->Count());
}

TEST_F(ToolBarTest, HoverFollowsThePointerAndShowsTheLabel)
{
    // Hover follows the tool under the pointer, and the tooltip shows that tool's label.
    guitest::MoveTo(bar, At(102));
    EXPECT_EQ(bar->GetTools()[1].get(), bar->GetHoverTool());
    EXPECT_EQ("Second", bar->GetToolTipText());
    guitest::MoveTo(bar, At(103));
    EXPECT_EQ(wxS("Troisième"), bar->GetToolTipText());
    // Moving to another tool clears the previous tool's hover flag.
    EXPECT_FALSE(bar->GetTools()[1]->hover);

    // A disabled tool is not hovered; disabling a hovered one keeps its flag but shows disabled.
    bar->EnableTool(101, false);
    // A disabled tool is not hovered and clears the tooltip.
    guitest::MoveTo(bar, At(101));
    EXPECT_EQ(nullptr, bar->GetHoverTool());
    EXPECT_TRUE(bar->GetToolTipText().empty());

    guitest::MoveTo(bar, At(103));
    bar->EnableTool(103, false);
    EXPECT_TRUE(bar->GetTools()[2]->hover);

    // Leaving the window clears the hover tool.
    guitest::SendMouse(bar, wxEVT_LEAVE_WINDOW, wxPoint(-5, -5));
    EXPECT_EQ(nullptr, bar->GetHoverTool());
}

TEST_F(ToolBarTest, RightClickRemovesTheTooltipAndGoesOn)
{
    guitest::MoveTo(bar, At(102));
    ASSERT_FALSE(bar->GetToolTipText().empty());
    // SendMouse reports whether the bar handled the event. False lets the right click carry on
    // past the bar.
    const bool handled = guitest::SendMouse(bar, wxEVT_RIGHT_DOWN, At(102));
    EXPECT_FALSE(handled);
    EXPECT_TRUE(bar->GetToolTipText().empty());
}

TEST_F(ToolBarTest, CommandCarriesTheBarAndZero)
{
    // A full press and release over tool 103 sends one command.
    guitest::LeftDown(bar, At(103));
    guitest::LeftUp(bar, At(103));
    ASSERT_EQ(1u, menus->Count());
    EXPECT_EQ(103, menus->ids[0]);
    // The command's object is the bar itself and its integer is 0.
    EXPECT_EQ(bar, menus->objects[0]);
    EXPECT_EQ(0, menus->ints[0]);
}

namespace
{
// Starts with no tabs; each test adds its own and then calls Realize.
class TabBarTest : public BarTest
{
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        bar = new CMyTab(frame);
        bar->SetSize(0, 0, 600, 10);
        ASSERT_TRUE(guitest::ShowAndWait(frame));
    }

    // Each tab is 60 by 30 pixels, so tabs sit at x 0, 60, 120 and so on. A failing ASSERT here
    // returns only from this helper, not from the test.
    void AddTabs(std::initializer_list<int> ids)
    {
        for (int id : ids)
            ASSERT_TRUE(bar->AddTab(Solid(60, 30), id, Solid(60, 30, *wxRED), Solid(60, 30, *wxGREEN), "Onglet"));
        bar->Realize();
    }

    // Selection happens on the press alone; no release is sent.
    void Click(const wxPoint& at)
    {
        guitest::LeftDown(bar, at);
        guitest::Flush(); // the selection is deferred once through the bar's queue
    }

    CMyTab* bar = nullptr;
};
}

TEST_F(TabBarTest, SelectFirstTabNeedsTheCalendarTab)
{
    // Neither tab is ID_TAB_CALENDAR, so nothing is selected and nothing is sent.
    AddTabs({ID_TAB_MANIPS, ID_TAB_STOCK});
    bar->SelectFirstTab();
    EXPECT_EQ(nullptr, bar->GetSelectedTab());
    EXPECT_EQ(0u, buttons->Count());
}

TEST_F(TabBarTest, PressSelectsOnceAndTheSelectedTabSendsNothing)
{
    AddTabs({ID_TAB_STOCK, ID_TAB_CALENDAR, ID_TAB_LABELS});
    // The height comes from the 30-pixel tab images.
    EXPECT_EQ(30, bar->GetClientSize().y);
    // The calendar tab is selected even though it is the second tab added, and one wxEVT_BUTTON
    // carries its id.
    bar->SelectFirstTab();
    ASSERT_EQ(1u, buttons->Count());
    EXPECT_EQ(ID_TAB_CALENDAR, buttons->ids[0]);
    EXPECT_EQ(ID_TAB_CALENDAR, bar->GetSelectedTab()->id);

    // x 90 falls in the second tab, which spans 60 to 120.
    Click(wxPoint(90, 10)); // the selected tab again
    EXPECT_EQ(1u, buttons->Count());
    // Three tabs end at x 180, so x 400 hits no tab.
    Click(wxPoint(400, 10)); // right of the tabs
    EXPECT_EQ(1u, buttons->Count());
    EXPECT_EQ(ID_TAB_CALENDAR, bar->GetSelectedTab()->id);

    // x 150 falls in the third tab, which spans 120 to 180.
    guitest::LeftDown(bar, wxPoint(150, 10));
    EXPECT_EQ(1u, buttons->Count()); // not before the queued copy is handled
    guitest::Flush();
    ASSERT_EQ(2u, buttons->Count());
    EXPECT_EQ(ID_TAB_LABELS, buttons->ids[1]);
    // Selecting a tab clears the previous tab's flag, and the new tab draws its selected image.
    EXPECT_TRUE(bar->GetTabs()[2]->selected);
    EXPECT_FALSE(bar->GetTabs()[1]->selected);
    EXPECT_TRUE(bar->GetTabs()[2]->StateBitmap().IsSameAs(bar->GetTabs()[2]->selectedBitmap));
}

TEST_F(TabBarTest, DisabledTabIsNeitherHoveredNorSelected)
{
    AddTabs({ID_TAB_CALENDAR, ID_TAB_MANIPS});
    // The flag is set directly; Realize is not called again.
    bar->GetTabs()[1]->enabled = false;
    // x 90 is inside the disabled second tab.
    guitest::MoveTo(bar, wxPoint(90, 10));
    EXPECT_EQ(nullptr, bar->GetHoverTab());
    Click(wxPoint(90, 10));
    EXPECT_EQ(0u, buttons->Count());
    EXPECT_TRUE(bar->GetTabs()[1]->StateBitmap().IsSameAs(bar->GetTabs()[1]->bitmap));
    // x 10 is inside the first tab, which is enabled and shows its label.
    guitest::MoveTo(bar, wxPoint(10, 10));
    EXPECT_EQ(bar->GetTabs()[0].get(), bar->GetHoverTab());
    EXPECT_EQ("Onglet", bar->GetToolTipText());
}

TEST_F(BarTest, StatusBarDrawsItsTextOverTheTiles)
{
    // A 16 by 24 white background is tiled along a 300-pixel width. FitToBackground sets the
    // height to 24.
    CMyStatusBar* status = new CMyStatusBar(frame);
    status->background = Solid(16, 24, *wxWHITE);
    status->SetSize(0, 100, 300, 10);
    status->FitToBackground();
    ASSERT_TRUE(guitest::ShowAndWait(frame));
    const wxImage empty = guitest::GrabWhen(status, [](const wxImage& shown) {
        // Samples row 12 every 7 pixels, waiting until every sample is white.
        for (int x = 0; x < 300; x += 7)
            if (shown.GetRed(x, 12) != 255)
                return false;
        return true;
    });
    // ASSERT stops the test here, so the text checks never run on a bar whose tiles are wrong.
    for (int x = 0; x < 300; x += 7)
        ASSERT_EQ(255, empty.GetRed(x, 12)) << x; // only the tiles
    // Waits for any dark pixel in the first 40 columns before measuring.
    status->text = "12 articles.";
    const wxImage written = guitest::GrabWhen(status, [](const wxImage& shown) {
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 24; ++y)
                if (shown.GetRed(x, y) < 100)
                    return true;
        return false;
    });
    int left = -1;
    // Scans columns from the left and stops at the first one holding a dark pixel. If none is
    // found, left stays -1 and fails the check below.
    for (int x = 0; x < 300 && left < 0; ++x)
        for (int y = 0; y < 24; ++y)
            if (written.GetRed(x, y) < 100)
            {
                left = x;
                break;
            }
    // The first drawn column must fall between 4 and 11, so the text starts near its inset.
    EXPECT_GE(left, 4); // inset by 4 pixels
    EXPECT_LT(left, 12);
}

TEST_F(BarTest, StatusBarTakesItsBackgroundHeight)
{
    CMyStatusBar* status = new CMyStatusBar(frame);
    status->SetSize(0, 100, 300, 10);
    // Without a background, the 10-pixel height set just before is kept.
    status->FitToBackground(); // no background: unchanged
    EXPECT_EQ(10, status->GetClientSize().y);
    status->background = Solid(64, 24);
    // The height comes from the 64 by 24 background; the width stays at the 300 set just before.
    status->FitToBackground();
    EXPECT_EQ(wxSize(300, 24), status->GetClientSize());
}
