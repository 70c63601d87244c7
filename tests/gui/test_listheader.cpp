// List columns and the header drawn in their place: widths from the layouts' pixels, headings and sort
// arrows that do not cover each other, a header that stays over its rows after horizontal scrolling.
#include "guitest.h"

#include "platform/gui/listhelpers.h"

#include <wx/frame.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <vector>

TEST(ListColumns, WidthsScaleWithTheDialogUnitsAndHoldTheHeadingWithItsArrow)
{
    const struct
    {
        int pixels, baseX, heading, expected;
    } cases[] = {
        {80, 6, 30, 80},   // the original's own font: as given
        {80, 7, 30, 93},   // a wider dialog font: wider columns
        {240, 8, 40, 320},
        {80, 6, 100, 125}, // a long heading: its width, the margins, the gap and the arrow
        {0, 6, 0, 25},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ComputeListColumnWidth(test.pixels, test.baseX, test.heading), test.expected)
            << test.pixels << " px, base " << test.baseX << ", heading " << test.heading;
}

TEST(ListColumns, HeadingAndArrowNeverOverlap)
{
    const wxSize text(60, 17);
    const struct
    {
        const char* what;
        int cellWidth;
        wxListColumnFormat format;
        bool arrow;
        wxRect expectedText;
    } cases[] = {
        {"left, with arrow", 100, wxLIST_FORMAT_LEFT, true, {105, 4, 60, 17}},
        {"right, with arrow: ends before the arrow's gap", 100, wxLIST_FORMAT_RIGHT, true, {120, 4, 60, 17}},
        {"right, no arrow: at the margin", 100, wxLIST_FORMAT_RIGHT, false, {135, 4, 60, 17}},
        {"centred, with arrow", 100, wxLIST_FORMAT_CENTRE, true, {112, 4, 60, 17}},
        {"too narrow: from the left, cut", 70, wxLIST_FORMAT_RIGHT, true, {105, 4, 45, 17}},
        {"narrower than its margins", 20, wxLIST_FORMAT_LEFT, true, {105, 4, 0, 17}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const wxRect cell(100, 0, test.cellWidth, 25);
        const CHeaderCell layout = LayoutHeaderCell(cell, text, test.format, test.arrow);
        EXPECT_EQ(layout.text, test.expectedText);
        if (!test.arrow)
        {
            EXPECT_TRUE(layout.arrow.IsEmpty());
            continue;
        }
        EXPECT_EQ(layout.arrow.GetRight(), cell.GetRight() - 5);
        if (!layout.text.IsEmpty())
        {
            EXPECT_LE(layout.text.GetRight(), layout.arrow.x - 7); // 6 pixels apart at least
        }
        EXPECT_EQ(layout.arrow.height, 5);
        EXPECT_EQ(layout.arrow.y, 10);
    }
    // A column made for its heading shows it whole beside the arrow.
    const int width = ComputeListColumnWidth(80, 6, text.x + 40);
    EXPECT_EQ(LayoutHeaderCell(wxRect(0, 0, width, 25), wxSize(text.x + 40, 17), wxLIST_FORMAT_RIGHT, true).text.width,
              text.x + 40);
}

namespace
{
class ListHeader : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(420, 300));
        list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        SetListCtrlStyle(list);
        AppendListColumn(list, "Nom", wxLIST_FORMAT_LEFT, 240);
        for (const wxString& heading : {wxString(wxS("Quantité")), wxString("Seuil"), wxString("Prix unitaire"),
                                        wxString("Lieu de stockage")})
            AppendListColumn(list, heading, wxLIST_FORMAT_RIGHT, 80);
        for (int i = 0; i < 5; ++i)
            list->InsertItem(i, wxString::Format("Article %d", i));
        ASSERT_TRUE(guitest::ShowAndWait(frame));
        header = nullptr;
        for (wxWindow* child : list->GetChildren())
            if (static_cast<void*>(child) == static_cast<void*>(list->m_headerWin))
                header = child;
        ASSERT_TRUE(header);
        guitest::Flush();
    }
    void TearDown() override
    {
        frame->Destroy();
        guitest::Flush();
    }

    // What the header shows once the events now queued are done, without asking it to paint again.
    wxImage ShownHeader()
    {
        guitest::WaitFor([] { return false; }, 100);
        return guitest::GrabAsShown(header);
    }

    void Scroll(wxEventType type, int times)
    {
        for (int i = 0; i < times; ++i)
        {
            wxScrollWinEvent event(type, 0, wxHORIZONTAL);
            event.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(event);
        }
    }

    // Cell of a column in the header's coordinates, the list scrolled to its start.
    wxRect Cell(int column) const
    {
        int x = 0;
        for (int i = 0; i < column; ++i)
            x += list->GetColumnWidth(i);
        return wxRect(x, 0, list->GetColumnWidth(column), header->GetClientSize().y);
    }

    wxFrame* frame = nullptr;
    wxListCtrl* list = nullptr;
    wxWindow* header = nullptr;
};

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Dark pixels (text and arrows) inside a rectangle.
int Ink(const wxImage& image, const wxRect& rect)
{
    int count = 0;
    for (int y = std::max(rect.y, 0); y <= rect.GetBottom() && y < image.GetHeight(); ++y)
        for (int x = std::max(rect.x, 0); x <= rect.GetRight() && x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                ++count;
    return count;
}
}

TEST_F(ListHeader, EveryHeadingShowsWholeBesideItsArrow)
{
    for (int column = 0; column < list->GetColumnCount(); ++column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        list->GetColumn(column, item);
        const wxSize text = header->GetTextExtent(item.GetText());
        EXPECT_EQ(LayoutHeaderCell(Cell(column), text, item.GetAlign(), true).text.width, text.x) << column;
    }
}

TEST_F(ListHeader, TheArrowStandsApartFromARightAlignedHeading)
{
    SetListSortArrow(list, 1, SORT_ARROW_DESCENDING);
    header->Refresh();
    const wxImage shown = ShownHeader();
    const wxRect cell = Cell(1);
    const CHeaderCell layout =
        LayoutHeaderCell(cell, header->GetTextExtent(wxS("Quantité")), wxLIST_FORMAT_RIGHT, true);
    EXPECT_GT(Ink(shown, layout.arrow), 0);
    EXPECT_GT(Ink(shown, layout.text), 0);
    // Between the heading's end and the arrow, and left of the heading: nothing.
    const wxRect gap(layout.text.GetRight() + 2, cell.y + 2, layout.arrow.x - layout.text.GetRight() - 3, cell.height - 4);
    EXPECT_EQ(Ink(shown, gap), 0);
    EXPECT_EQ(Ink(shown, wxRect(cell.x + 2, cell.y + 2, layout.text.x - cell.x - 3, cell.height - 4)), 0);
}

TEST_F(ListHeader, StaysOverItsRowsAfterHorizontalScrolling)
{
    int unit = 0;
    list->GetScrollPixelsPerUnit(&unit, nullptr);
    ASSERT_GT(unit, 0);
    const wxImage before = ShownHeader();

    Scroll(wxEVT_SCROLLWIN_LINEDOWN, 3);
    int start = 0;
    list->GetViewStart(&start, nullptr);
    ASSERT_EQ(start, 3);
    // The header moved with the rows: what stood `3 * unit` pixels from its left edge is at the edge.
    const wxImage scrolled = ShownHeader();
    const int width = scrolled.GetWidth() - 3 * unit;
    EXPECT_TRUE(SameImage(scrolled.GetSubImage(wxRect(0, 0, width, scrolled.GetHeight())),
                          before.GetSubImage(wxRect(3 * unit, 0, width, before.GetHeight()))));

    Scroll(wxEVT_SCROLLWIN_LINEUP, 3);
    list->GetViewStart(&start, nullptr);
    ASSERT_EQ(start, 0);
    EXPECT_TRUE(SameImage(ShownHeader(), before));
}
