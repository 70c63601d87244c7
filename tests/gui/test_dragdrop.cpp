// Drag state machine, the page view's drag cursor and drop, and the page fit.
#include "guitest.h"

#include "ui/dragdropview.h"
#include "ui/dragdropwindow.h"
#include "ui/gradientpanel.h"

#include <wx/dcscreen.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace
{
// Writes each hook call into a log ("can", "begin", "move", "end", "cancel").
class CRecordingWindow : public CDragAndDropWindow
{
public:
    explicit CRecordingWindow(wxWindow* parent) : CDragAndDropWindow(parent, wxID_ANY, wxBORDER_NONE) {}
    bool CanStartDrag(const wxPoint&) override
    {
        log += "can ";
        return allow;
    }
    void BeginDrag(const wxPoint& p) override
    {
        log += "begin ";
        beginPoint = p;
    }
    void MoveDrag(const wxPoint&) override { log += "move "; }
    void EndDrag(const wxPoint&) override { log += "end "; }
    void CancelDrag() override { log += "cancel "; }

    std::string log;
    bool allow = true;
    wxPoint beginPoint;
};

class CRecordingView : public CDragAndDropView
{
public:
    explicit CRecordingView(wxWindow* parent) : CDragAndDropView(parent) {}
    bool CanStartDrag(const wxPoint&) override { return true; }
    void Drop(const wxPoint& p) override
    {
        ++drops;
        dropPoint = p;
    }
    int drops = 0;
    wxPoint dropPoint;
};

class DragTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "drag", wxPoint(0, 0), wxSize(500, 400));
        window = new CRecordingWindow(frame);
        window->SetSize(0, 0, 400, 300);
        ASSERT_TRUE(guitest::ShowAndWait(frame));
        threshold = SystemDragThreshold();
        ASSERT_GT(threshold.x, 1);
    }
    void TearDown() override
    {
        frame->Destroy();
        guitest::Flush();
    }

    wxFrame* frame = nullptr;
    CRecordingWindow* window = nullptr;
    wxSize threshold;
    const wxPoint press{100, 100};
};
}

TEST(DragThreshold, EitherDirectionAtTheDistance)
{
    const wxSize t(8, 8);
    EXPECT_FALSE(DragThresholdReached(wxPoint(10, 10), wxPoint(17, 17), t));
    EXPECT_TRUE(DragThresholdReached(wxPoint(10, 10), wxPoint(18, 11), t));
    EXPECT_TRUE(DragThresholdReached(wxPoint(10, 10), wxPoint(10, 2), t));
    EXPECT_TRUE(DragThresholdReached(wxPoint(10, 10), wxPoint(2, 10), t));
}

TEST_F(DragTest, PressAndReleaseAskOnly)
{
    guitest::LeftDown(window, press);
    EXPECT_TRUE(window->HasCapture());
    guitest::LeftUp(window, press);
    EXPECT_EQ("can ", window->log);
    EXPECT_FALSE(window->HasCapture());
}

TEST_F(DragTest, BelowTheThresholdNoDragAtItOneBegin)
{
    guitest::LeftDown(window, press);
    guitest::MoveTo(window, press + wxPoint(threshold.x - 1, threshold.y - 1), true);
    EXPECT_EQ("can ", window->log);
    const wxPoint at = press + wxPoint(threshold.x, 2);
    guitest::MoveTo(window, at, true);
    EXPECT_EQ("can begin ", window->log);
    EXPECT_EQ(at, window->beginPoint); // the pointer's place, not the press
    guitest::MoveTo(window, at + wxPoint(5, 5), true);
    guitest::MoveTo(window, at + wxPoint(9, 5), true);
    guitest::LeftUp(window, at + wxPoint(9, 5));
    EXPECT_EQ("can begin move move end ", window->log);
    EXPECT_FALSE(window->IsDragging());
}

TEST_F(DragTest, MovesWithTheButtonUpOrARefusedPressDoNothing)
{
    guitest::MoveTo(window, press + wxPoint(50, 50));
    EXPECT_EQ("", window->log);
    window->allow = false;
    guitest::LeftDown(window, press);
    guitest::MoveTo(window, press + wxPoint(50, 50), true);
    guitest::LeftUp(window, press + wxPoint(50, 50));
    EXPECT_EQ("can ", window->log);
}

TEST_F(DragTest, EscapeCancelsAndLaterMovesDoNothing)
{
    guitest::LeftDown(window, press);
    guitest::MoveTo(window, press + wxPoint(0, threshold.y), true);
    EXPECT_TRUE(guitest::SendKeyDown(window, WXK_ESCAPE));
    EXPECT_EQ("can begin cancel ", window->log);
    EXPECT_FALSE(window->HasCapture());
    guitest::MoveTo(window, press + wxPoint(40, 40), true);
    guitest::LeftUp(window, press + wxPoint(40, 40));
    EXPECT_EQ("can begin cancel ", window->log);
    EXPECT_FALSE(guitest::SendKeyDown(window, 'A')); // other keys go on
}

TEST_F(DragTest, LostCaptureCancels)
{
    guitest::LeftDown(window, press);
    guitest::MoveTo(window, press + wxPoint(threshold.x, 0), true);
    window->ReleaseMouse();
    wxMouseCaptureLostEvent lost(window->GetId());
    window->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ("can begin cancel ", window->log);
}

TEST_F(DragTest, ViewDropsOnReleaseButNotOnEscape)
{
    CRecordingView* view = new CRecordingView(frame);
    view->SetSize(0, 0, 400, 300);
    const bool haveImage = g_dragImageBitmap.IsOk();
    EXPECT_TRUE(haveImage); // "dd.png" beside the program
    EXPECT_EQ(DragHotSpot(g_dragImageBitmap), wxPoint(21, 21));

    guitest::LeftDown(view, press);
    EXPECT_FALSE(view->HasCapture()); // a view captures only once the drag begins
    guitest::MoveTo(view, press + wxPoint(threshold.x, 0), true);
    EXPECT_EQ(haveImage, view->HasCapture()); // with the drag cursor
    guitest::LeftUp(view, wxPoint(300, 200));
    EXPECT_EQ(1, view->drops);
    EXPECT_EQ(wxPoint(300, 200), view->dropPoint);
    EXPECT_FALSE(view->HasCapture());

    guitest::LeftDown(view, press);
    guitest::MoveTo(view, press + wxPoint(threshold.x, 0), true);
    guitest::SendKeyDown(view, WXK_ESCAPE);
    guitest::LeftUp(view, press);
    EXPECT_EQ(1, view->drops);
    EXPECT_FALSE(view->HasCapture());
}

TEST_F(DragTest, DropTargetIsFoundByGeometry)
{
    CRecordingView* source = new CRecordingView(frame);
    source->SetSize(0, 0, 200, 300);
    CRecordingView* target = new CRecordingView(frame);
    target->SetSize(220, 0, 200, 300);
    window->Hide();
    guitest::Flush();
    EXPECT_EQ(target, DropTargetAt(source, wxPoint(300, 50))); // right of the source, inside the target
    EXPECT_EQ(source, DropTargetAt(source, wxPoint(50, 50)));
    EXPECT_EQ(nullptr, DropTargetAt(source, wxPoint(50, 2000)));
}

TEST_F(DragTest, ViewDropsEvenWithoutItsImage)
{
    const wxBitmap saved = g_dragImageBitmap;
    g_dragImageBitmap = wxBitmap();
    CRecordingView* view = new CRecordingView(frame);
    g_dragImageBitmap = wxBitmap(); // the view loaded it again: take it away for this drag
    view->SetSize(0, 0, 400, 300);
    guitest::LeftDown(view, press);
    guitest::MoveTo(view, press + wxPoint(threshold.x, 0), true);
    guitest::LeftUp(view, press);
    EXPECT_EQ(1, view->drops);
    g_dragImageBitmap = saved;
}

TEST(DragHotSpot, TwoThirdsRounded)
{
    EXPECT_EQ(wxPoint(0, 0), DragHotSpot(wxBitmap()));
    EXPECT_EQ(wxPoint(7, 3), DragHotSpot(wxBitmap(10, 4)));   // 6.67 and 2.67
    EXPECT_EQ(wxPoint(21, 21), DragHotSpot(wxBitmap(32, 32))); // 21.33
    EXPECT_EQ(wxPoint(1, 1), DragHotSpot(wxBitmap(2, 2)));     // 1.33
}

TEST(PageFit, Table)
{
    struct Case
    {
        const char* name;
        int w, h;
        double dpi, pw, ph;
        double zoom, offsetX, offsetY;
    } cases[] = {
        {"A4 in 1000 x 600 at 96 dpi", 1000, 600, 96, 210, 297, 153.75 / 297, 77.94, 2.5},
        {"narrower than 5 mm", 10, 600, 96, 210, 297, 0, 10 / 96.0 * 25.4 / 2, 600 / 96.0 * 25.4 / 2},
        {"never above real size", 1000, 1000, 96, 50, 30, 1, (264.583 - 50) / 2, (264.583 - 30) / 2},
        {"limited by the width", 400, 2000, 96, 210, 297, (105.833 - 5) / 210, 2.5, (529.167 - 297 * 0.48016) / 2},
        {"other resolution", 1200, 1200, 192, 100, 100, 1, 29.375, 29.375},
        {"empty window", 0, 0, 96, 210, 297, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SPageFit fit = ComputePageFit(c.w, c.h, c.dpi, c.dpi, c.pw, c.ph);
        EXPECT_NEAR(c.zoom, fit.zoom, 1e-4);
        EXPECT_NEAR(c.offsetX, fit.offsetX, 0.01);
        EXPECT_NEAR(c.offsetY, fit.offsetY, 0.01);
    }
}

TEST_F(DragTest, ViewFitsWithTheScreenResolution)
{
    CRecordingView* view = new CRecordingView(frame);
    view->SetSize(0, 0, 400, 300);
    view->FitPage(210, 297);
    const wxSize ppi = wxScreenDC().GetPPI();
    const SPageFit fit = ComputePageFit(400, 300, ppi.x, ppi.y, 210, 297);
    EXPECT_DOUBLE_EQ(fit.zoom, view->GetZoom());
    EXPECT_DOUBLE_EQ(fit.offsetX, view->GetOffsetX());
    EXPECT_DOUBLE_EQ(fit.offsetY, view->GetOffsetY());
}

// The view and the panel paint their frame: grey rim, light inside.
TEST_F(DragTest, ViewAndPanelPaintTheFrame)
{
    CRecordingView* view = new CRecordingView(frame);
    view->SetSize(0, 0, 200, 150);
    CGradientPanel* panel = new CGradientPanel(frame);
    panel->SetSize(250, 0, 200, 150);
    window->Hide();
    for (wxWindow* painted : {static_cast<wxWindow*>(view), static_cast<wxWindow*>(panel)})
    {
        const wxImage image = guitest::GrabWhen(painted, [](const wxImage& shown) {
            return shown.GetRed(0, 75) == 135 && shown.GetRed(100, 5) > 245;
        });
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(135, image.GetRed(0, 75));
        EXPECT_EQ(135, image.GetRed(100, 149));
        EXPECT_GT(image.GetRed(100, 5), 245);
        EXPECT_NEAR(218, image.GetRed(100, 146), 8);
    }
}
