// The booking grid without a window: slots and boxes of overlapping bookings (against the plain passes that
// define them), times and y positions, hit testing, the drag steps, the tooltip and the status text.
#include <gtest/gtest.h>

#include "model/document.h"
#include "planning/calendarlayout.h"
#include "platform/gui/windowtext.h"
#include "ui/datetimepicker.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Lets gtest print wxString values in failures as quoted UTF-8, as in the basket tests.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
const int G = 27; // any header height

// "hh:mm" on a day of December 2026 (Monday 14 to Sunday 20), or "+hh:mm" on the next day.
wxDateTime At(int day, const char* time)
{
    // The hour is read up to the colon and the minutes from the fourth character on; a leading '+'
    // adds 24 hours, so "+01:00" on day 14 is minute (24 + 1) × 60 = 1500 counted from the 14th.
    int shift = 0;
    if (*time == '+')
    {
        shift = 1;
        ++time;
    }
    const int hour = std::atoi(time);
    const int minute = std::atoi(time + 3);
    return AtMinuteOfDay(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Dec, 2026),
                         (shift * 24 + hour) * 60 + minute);
}

wxString Clock(const wxDateTime& time)
{
    // Unset times print as "unset", so failure messages and the compared strings stay readable.
    return time.IsValid() ? time.Format("%d %H:%M") : wxString("unset");
}

// Bookings owned by the test, in the array order the grid works on.
struct CBookings
{
    // The unique pointers keep each booking alive while the array only holds pointers, so a test
    // may clear and refill the array in another order without losing one.
    CEvent* Add(const wxDateTime& start, const wxDateTime& end)
    {
        owned.push_back(std::make_unique<CEvent>());
        CEvent* event = owned.back().get();
        event->start = start;
        event->end = end;
        array.Add(event);
        return event;
    }
    std::vector<std::unique_ptr<CEvent>> owned;
    CEventArray array;
};

CCalendarGrid MakeGrid(int columns, int width, const wxDateTime& shown)
{
    // Header height, column count and shown date are set first; UpdateColumns then works out the
    // column dates and LayoutCells the cell rectangles for the given width. Two columns give day
    // mode, eight a week.
    CCalendarGrid grid;
    grid.SetGridTop(G);
    grid.columnCount = columns;
    grid.shownDate = shown;
    grid.UpdateColumns();
    grid.LayoutCells(width);
    return grid;
}

// The clocks of France: one day of 23 hours and one of 25 hours in 2026.
class ParisTime : public testing::Test
{
protected:
    // Switches the C library's zone to Europe/Paris, with tzset making the change take effect;
    // TearDown puts back the earlier TZ or removes it, so other tests run in the zone they started
    // in.
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        if (tz)
            previousTz = tz;
        setenv("TZ", "Europe/Paris", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hadTz)
            setenv("TZ", previousTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool hadTz = false;
    std::string previousTz;
};

// The passes that define the layout, one booking at a time over the whole array.
void ReferenceAssignSlot(CEventArray& events, CEvent& e)
{
    // A booking takes the lowest slot that no earlier overlapping booking holds. One pass is not
    // enough: if booking 0 holds slot 1 and booking 1 slot 0, the first pass skips booking 0 and
    // bumps to 1 on booking 1, and only the second pass sees booking 0 and bumps to 2.
    e.slot = 0;
    const int k = events.Index(&e);
    // A booking missing from the array keeps slot 0.
    if (k == wxNOT_FOUND)
        return;
    bool changed = true;
    while (changed)
    {
        changed = false;
        for (int i = 0; i < k; ++i)
            if (events[i] && LayoutOverlaps(*events[i], e) && events[i]->slot == e.slot)
            {
                ++e.slot;
                changed = true;
            }
    }
}

void ReferenceCountSlots(CEventArray& events, CEvent& e)
{
    // The count is the largest of 1, each overlapping booking's slot + 1 and that booking's count
    // so far, so counts pass along chains in array order. In the chain case A 08–10 (slot 0), B
    // 09–11 (1), C 10–12 (0), D 10–10:30 (2): A sees B's slot and gets 2, B sees D and gets 3,
    // then C and D read B's 3.
    e.slots = 1;
    for (CEvent* q : events)
        if (q && LayoutOverlaps(*q, e))
            e.slots = std::max({e.slots, q->slot + 1, q->slots});
}

struct CReferenceLayout
{
    int slot;
    int slots;
    wxRect box;
};

// The box of a booking from its slots, straight from the rules: the column of its start's date, y of the
// times of day; an end on a later day reaches 24:00, an end not after the start makes half an hour.
wxRect ReferenceBox(const CCalendarGrid& grid, const CEvent& e)
{
    // A booking without a start has no box.
    if (!e.start.IsValid())
        return wxRect();
    int column = -1;
    // Column 0 holds the hour labels and has no date, so the search starts at 1; a start outside
    // the shown days gives no box.
    for (int i = 1; i < grid.columnCount && column < 0; ++i)
        if (grid.columnDates[i].IsValid() && grid.columnDates[i].IsSameDate(e.start))
            column = i;
    if (column < 0)
        return wxRect();
    auto y = [](const wxDateTime& t) {
        // 40 pixels per hour, rounded: 10:10 is 406.67, so 407.
        return G + static_cast<int>(std::lround((t.GetMinute() / 60.0 + t.GetHour()) * 40));
    };
    const int y1 = y(e.start);
    // The end is compared in whole seconds; an end not after the start keeps the 20-pixel
    // half-hour default, cut at 24:00. A booking at 23:50 starts at 953 and stops at 960.
    int y2 = std::min(y1 + 20, G + 960);
    if (e.end.IsValid() && e.end.GetValue() / 1000 > e.start.GetValue() / 1000)
        y2 = e.end.GetDateOnly().IsLaterThan(e.start.GetDateOnly()) ? G + 960 : y(e.end);
    const wxRect& cell = grid.cells[column][0].rect;
    // The cell is split into one equal part per slot with rounded edges, and the box reaches one
    // pixel further up and left. With cell x 40 and width 400, slot 1 of 2 has a = 200 and b =
    // 400, so x 239 and width 201; with width 101 a half is 50.5, slot 0 ends at 51 and is 52
    // wide.
    const double part = cell.width / double(e.slots);
    const int a = static_cast<int>(std::lround(part * e.slot));
    const int b = static_cast<int>(std::lround(part * (e.slot + 1)));
    return wxRect(cell.x + a - 1, y1 - 1, b - a + 1, y2 - y1 + 1);
}

std::vector<CReferenceLayout> ReferenceLayout(CEventArray& events, const CCalendarGrid& grid)
{
    // Each booking is reset when it is reached, and slot assignment reads only earlier bookings,
    // so no value left from before is seen. All slots are settled before any count is taken. The
    // result follows array order; the sweep test sorts the array before calling this.
    for (CEvent* e : events)
    {
        e->slot = 0;
        e->slots = 1;
        ReferenceAssignSlot(events, *e);
    }
    for (CEvent* e : events)
        ReferenceCountSlots(events, *e);
    std::vector<CReferenceLayout> result;
    for (CEvent* e : events)
        result.push_back({e->slot, e->slots, ReferenceBox(grid, *e)});
    return result;
}

struct CBookingCase
{
    const char* start;
    const char* end;
    int slot;
    int slots;
    wxRect box; // y relative to 00:00
};

struct CLayoutCase
{
    const char* what;
    int columns;
    int width;
    std::vector<CBookingCase> bookings; // all on Monday 14 December
};
}

TEST(CalendarLayout, SlotsAndBoxesWhateverTheInputOrder)
{
    const std::vector<CLayoutCase> cases = {
        {"alone", 2, 440, {{"10:00", "11:00", 0, 1, {39, 399, 401, 41}}}},
        {"a quarter past", 2, 440, {{"10:15", "10:45", 0, 1, {39, 409, 401, 21}}}},
        {"three, the third under the first",
         2,
         440,
         {{"08:00", "10:00", 0, 2, {39, 319, 201, 81}},
          {"09:00", "11:00", 1, 2, {239, 359, 201, 81}},
          {"10:30", "12:00", 0, 2, {39, 419, 201, 61}}}},
        {"touching bookings do not share", 2, 440,
         {{"08:00", "09:00", 0, 1, {39, 319, 401, 41}}, {"09:00", "10:00", 0, 1, {39, 359, 401, 41}}}},
        {"a chain counts through its earlier links",
         2,
         440,
         {{"08:00", "10:00", 0, 2, {39, 319, 201, 81}},
          {"09:00", "11:00", 1, 3, {172, 359, 135, 81}},
          {"10:00", "12:00", 0, 3, {39, 399, 134, 81}},
          {"10:00", "10:30", 2, 3, {306, 399, 134, 21}}}},
        {"four under one long booking",
         2,
         440,
         {{"08:00", "12:00", 0, 3, {39, 319, 134, 161}},
          {"08:00", "09:00", 1, 3, {172, 319, 135, 41}},
          {"09:00", "10:00", 1, 3, {172, 359, 135, 41}},
          {"09:30", "10:30", 2, 3, {306, 379, 134, 41}}}},
        {"an end on the next day reaches 24:00", 2, 440, {{"23:00", "+01:00", 0, 1, {39, 919, 401, 41}}}},
        {"an end at midnight too", 2, 440, {{"22:30", "+00:00", 0, 1, {39, 899, 401, 61}}}},
        {"an end not after the start is half an hour and shares the column",
         2,
         440,
         {{"10:00", "11:00", 0, 2, {39, 399, 201, 41}},
          {"10:00", "10:00", 1, 2, {239, 399, 201, 21}},
          {"12:00", "11:00", 0, 1, {39, 479, 401, 21}}}},
        {"half an hour at 23:50 stops at 24:00", 2, 440, {{"23:50", "23:40", 0, 1, {39, 952, 401, 8}}}},
        {"week mode: a half of 50.5 pixels rounds up",
         8,
         745,
         {{"10:00", "11:00", 0, 2, {39, 399, 52, 41}}, {"10:30", "11:30", 1, 2, {90, 419, 51, 41}}}},
    };
    const wxDateTime monday(14, wxDateTime::Dec, 2026);
    for (const CLayoutCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CCalendarGrid grid = MakeGrid(c.columns, c.width, monday);
        // Each case is run with the bookings handed over in order, reversed and rotated; the
        // layout sorts them itself and must give every booking the same slot, count and box.
        for (int order = 0; order < 3; ++order)
        {
            CBookings bookings;
            std::vector<const CBookingCase*> wanted;
            for (const CBookingCase& b : c.bookings)
                wanted.push_back(&b);
            std::vector<CEvent*> made;
            for (const CBookingCase* b : wanted)
                made.push_back(bookings.Add(At(14, b->start), At(14, b->end)));
            // Given in order, reversed, and rotated.
            std::vector<size_t> input(made.size());
            // With three bookings the rotation gives 1, 2, 0.
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = order == 0 ? i : order == 1 ? input.size() - 1 - i : (i + 1) % input.size();
            bookings.array.Clear();
            for (size_t i : input)
                bookings.array.Add(made[i]);

            // LayoutEvents runs on a const grid; it sorts the array and sets each booking's slot,
            // count and box.
            grid.LayoutEvents(bookings.array);
            for (size_t i = 0; i < made.size(); ++i)
            {
                SCOPED_TRACE(testing::Message() << wanted[i]->start << "-" << wanted[i]->end << " order " << order);
                // made[i] was built from wanted[i], so each booking is checked against its own row
                // whatever order the array had.
                EXPECT_EQ(made[i]->slot, wanted[i]->slot);
                EXPECT_EQ(made[i]->slots, wanted[i]->slots);
                // The table's y is counted from 00:00; adding G puts it below the header.
                const wxRect expected(wanted[i]->box.x, G + wanted[i]->box.y, wanted[i]->box.width,
                                      wanted[i]->box.height);
                EXPECT_EQ(made[i]->box, expected);
            }
            // The array is left in start order, the longer first.
            for (size_t i = 1; i < bookings.array.size(); ++i)
                EXPECT_LE(CompareEvents(&bookings.array[i - 1], &bookings.array[i]), 0);
        }
    }
}

TEST(CalendarLayout, BookingsThatCannotBeShownStayOutOfTheLayout)
{
    // Showing Wednesday 16 gives the week of Monday 14 to Sunday 20.
    const CCalendarGrid grid = MakeGrid(8, 745, wxDateTime(16, wxDateTime::Dec, 2026));
    CBookings bookings;
    CEvent* shown = bookings.Add(At(14, "10:00"), At(14, "11:00"));
    // No start (a damaged file) with an end: it would overlap everything before its end.
    CEvent* noStart = bookings.Add(wxDateTime(), At(20, "23:00"));
    CEvent* nextWeek = bookings.Add(At(21, "10:00"), At(21, "11:00"));
    CEvent* lastWeek = bookings.Add(At(13, "10:00"), At(13, "11:00"));
    CEvent* noEnd = bookings.Add(At(15, "09:00"), wxDateTime());
    grid.LayoutEvents(bookings.array);

    // shown keeps a single slot, so the booking without a start does not share its column; its box
    // is the 101-pixel cell plus one.
    EXPECT_EQ(shown->slots, 1);
    EXPECT_EQ(shown->box.width, 102);
    EXPECT_TRUE(noStart->box.IsEmpty());
    EXPECT_TRUE(nextWeek->box.IsEmpty());
    EXPECT_TRUE(lastWeek->box.IsEmpty());
    // A booking without an end gets the half-hour box at 09:00 in Tuesday's column.
    EXPECT_EQ(noEnd->box, wxRect(140, G + 359, 101, 21));
    EXPECT_EQ(bookings.array[0], noStart); // an unset start sorts first
}

TEST(CalendarLayout, SweepGivesThePassesResultOnRandomBookings)
{
    // A fixed seed draws the same bookings on every run. The three Mondays start the weeks holding
    // 14 December, 29 March and 25 October, the last two being the days the ParisTime test uses.
    std::mt19937 random(4101);
    const wxDateTime mondays[] = {wxDateTime(14, wxDateTime::Dec, 2026), wxDateTime(23, wxDateTime::Mar, 2026),
                                  wxDateTime(19, wxDateTime::Oct, 2026)};
    int overlapsSeen = 0;
    for (int round = 0; round < 3000; ++round)
    {
        SCOPED_TRACE(round);
        const wxDateTime monday = mondays[round % 3];
        // One round in four uses day mode; widths run from 40 to 1239 pixels, and the shown day is
        // any day of the week.
        const int columns = round % 4 == 0 ? 2 : 8;
        const int width = 40 + static_cast<int>(random() % 1200);
        const CCalendarGrid grid = MakeGrid(columns, width, monday + wxDateSpan::Days(static_cast<int>(random() % 7)));
        CBookings bookings;
        const int count = 1 + static_cast<int>(random() % 40);
        // Few distinct times, so that ties, touching and nested bookings are common.
        const int step = round % 2 ? 30 : 5;
        for (int i = 0; i < count; ++i)
        {
            // day runs from -1 to 7, so some bookings fall on the Sunday before or the Monday
            // after the week. One draw in 20 each gives no length, a negative step, no end, or no
            // start.
            const int day = static_cast<int>(random() % 9) - 1;
            const int startMinute = static_cast<int>(random() % (1440 / step)) * step;
            int length = static_cast<int>(random() % (300 / step) + 1) * step;
            const int kind = static_cast<int>(random() % 20);
            if (kind == 0)
                length = 0;
            else if (kind == 1)
                length = -step;
            const wxDateTime start = AtMinuteOfDay(monday, day * 1440 + startMinute);
            wxDateTime end = AtMinuteOfDay(monday, day * 1440 + startMinute + length);
            if (kind == 2)
                end = wxDateTime();
            bookings.Add(kind == 3 ? wxDateTime() : start, end);
        }
        // The reference passes work in array order, so the array is sorted first.
        SortEvents(bookings.array);
        const std::vector<CReferenceLayout> expected = ReferenceLayout(bookings.array, grid);
        // Every result field is spoiled with -7 and a made-up box, so ComputeSlots and PlaceEvents
        // must set each one themselves.
        for (CEvent* e : bookings.array)
        {
            e->slot = -7;
            e->slots = -7;
            e->box = wxRect(1, 2, 3, 4);
        }
        ComputeSlots(bookings.array);
        grid.PlaceEvents(bookings.array);
        for (size_t i = 0; i < bookings.array.size(); ++i)
        {
            const CEvent& e = *bookings.array[i];
            SCOPED_TRACE(testing::Message() << "booking " << i << " " << Clock(e.start) << " - " << Clock(e.end));
            ASSERT_EQ(e.slot, expected[i].slot);
            ASSERT_EQ(e.slots, expected[i].slots);
            ASSERT_EQ(e.box, expected[i].box);
            overlapsSeen += e.slots > 2;
        }
    }
    // Over 1000 bookings with three or more slots show that the draws reached deep overlaps.
    EXPECT_GT(overlapsSeen, 1000);
}

TEST(CalendarLayout, LayoutOverlapIsTheRecordsOverlapForOrdinaryBookings)
{
    std::mt19937 random(1101);
    const wxDateTime day(14, wxDateTime::Dec, 2026);
    for (int i = 0; i < 20000; ++i)
    {
        CEvent a;
        CEvent b;
        // Starts and lengths fall on half hours, with lengths of 30 to 240 minutes, so the end is
        // always after the start; an end may pass midnight.
        const int sa = static_cast<int>(random() % 48) * 30;
        const int sb = static_cast<int>(random() % 48) * 30;
        a.start = AtMinuteOfDay(day, sa);
        a.end = AtMinuteOfDay(day, sa + 30 * static_cast<int>(random() % 8 + 1));
        b.start = AtMinuteOfDay(day, sb);
        b.end = AtMinuteOfDay(day, sb + 30 * static_cast<int>(random() % 8 + 1));
        ASSERT_EQ(LayoutOverlaps(a, b), a.Overlaps(b)) << Clock(a.start) << Clock(a.end) << Clock(b.start);
    }
}

TEST(CalendarLayout, GridColumnsCellsAndHeaderDates)
{
    // Sunday: the week from the Monday six days before; day mode keeps the one day.
    CCalendarGrid week = MakeGrid(8, 745, wxDateTime(20, wxDateTime::Dec, 2026));
    EXPECT_EQ(week.columnDates[1], wxDateTime(14, wxDateTime::Dec, 2026));
    EXPECT_EQ(week.columnDates[7], wxDateTime(20, wxDateTime::Dec, 2026));
    EXPECT_FALSE(week.columnDates[0].IsValid());
    // Column 7 lasts to 23:59 on Sunday; the next midnight and an unset date fall in no column.
    EXPECT_EQ(week.ColumnOfDate(At(20, "23:59")), 7);
    EXPECT_EQ(week.ColumnOfDate(At(21, "00:00")), -1);
    EXPECT_EQ(week.ColumnOfDate(wxDateTime()), -1);
    // The day columns fill the width, a pixel apart at most.
    int x = 40;
    // The 705 pixels right of the 40-pixel hour column are shared by seven days, about 100.7 each.
    for (int column = 1; column < 8; ++column)
    {
        EXPECT_EQ(week.cells[column][5].rect.x, x);
        EXPECT_GE(week.cells[column][5].rect.width, 100);
        EXPECT_LE(week.cells[column][5].rect.width, 101);
        x += week.cells[column][5].rect.width;
    }
    EXPECT_EQ(x, 745);
    // Rows are 40 pixels, one per hour, so row 10 starts 400 below the header.
    EXPECT_EQ(week.cells[0][10].rect, wxRect(0, G + 400, 40, 40));
    EXPECT_EQ(week.cells[0][9].label, "09:00");
    // Working hours 08:00 to 18:59 on the first six columns; the seventh is shaded all day.
    EXPECT_TRUE(week.cells[6][8].working);
    EXPECT_TRUE(week.cells[6][18].working);
    EXPECT_FALSE(week.cells[6][19].working);
    EXPECT_FALSE(week.cells[1][7].working);
    for (int row = 0; row < 24; ++row)
        EXPECT_FALSE(week.cells[7][row].working);
    // ColumnAt takes x from 40 to 744 as day columns; the hour column and anything past the width
    // give -1.
    EXPECT_EQ(week.ColumnAt(39), -1);
    EXPECT_EQ(week.ColumnAt(40), 1);
    EXPECT_EQ(week.ColumnAt(744), 7);
    EXPECT_EQ(week.ColumnAt(745), -1);

    // Day mode uses column 1 only; column 2 has no date and an empty rect.
    CCalendarGrid day = MakeGrid(2, 440, wxDateTime(20, wxDateTime::Dec, 2026));
    EXPECT_EQ(day.columnDates[1], wxDateTime(20, wxDateTime::Dec, 2026));
    EXPECT_FALSE(day.columnDates[2].IsValid());
    EXPECT_TRUE(day.cells[1][8].working); // whatever the day
    EXPECT_EQ(day.cells[2][8].rect, wxRect());

    // Too narrow: the days have no width and a booking is a box one pixel wide.
    CCalendarGrid narrow = MakeGrid(8, 30, wxDateTime(14, wxDateTime::Dec, 2026));
    CBookings bookings;
    CEvent* event = bookings.Add(At(14, "10:00"), At(14, "11:00"));
    narrow.LayoutEvents(bookings.array);
    // A cell of width 0 gives a = b = 0, so the width b - a + 1 is 1.
    EXPECT_EQ(event->box, wxRect(39, G + 399, 1, 41));
}

TEST(CalendarLayout, TimesAndPositions)
{
    const CCalendarGrid grid = MakeGrid(8, 745, wxDateTime(14, wxDateTime::Dec, 2026));
    const struct
    {
        const char* time;
        int y;
    } times[] = {{"00:00", 0}, {"10:00", 400}, {"10:15", 410}, {"10:10", 407}, {"10:20", 413}, {"23:59", 959}};
    // 10:10 is 406.67 and 10:20 is 413.33 pixels, rounded to 407 and 413.
    for (const auto& t : times)
        EXPECT_EQ(grid.TimeToY(At(14, t.time)), G + t.y) << t.time;

    // Every position in a half hour gives its start; 24:00 and below give 23:59; above 00:00 the day starts.
    const struct
    {
        int y;
        int minute;
    } positions[] = {{0, 0}, {19, 0}, {20, 30}, {399, 570}, {400, 600}, {959, 1410}, {960, 1439}, {2000, 1439},
                     {-5, 0}, {-100, 0}};
    // For example, y 399 is 9.975 hours and gives 09:30 (570); y 959 gives 23:30 (1410).
    for (const auto& p : positions)
        EXPECT_EQ(grid.MinuteAtY(G + p.y), p.minute) << p.y;
    // Column 3 is Wednesday 16 in the week of the 14th; column 0 has no date.
    EXPECT_EQ(grid.TimeInColumn(3, 570), At(16, "09:30"));
    EXPECT_FALSE(grid.TimeInColumn(0, 570).IsValid());
}

TEST_F(ParisTime, TimesAreSetOnTheDayWhenTheClocksChange)
{
    const struct
    {
        wxDateTime day;
        int hours; // of that day
    } days[] = {{wxDateTime(29, wxDateTime::Mar, 2026), 23}, {wxDateTime(25, wxDateTime::Oct, 2026), 25}};
    for (const auto& d : days)
    {
        SCOPED_TRACE(d.hours);
        // Minute 600 is 10:00 on the clock on both days, not 600 minutes after midnight.
        const wxDateTime ten = AtMinuteOfDay(d.day, 600);
        EXPECT_EQ(ten.GetHour(), 10);
        EXPECT_TRUE(ten.IsSameDate(d.day));
        // Second 86400 lands on the next midnight, so the difference gives the day's real length
        // of 23 or 25 hours.
        const wxDateTime next = AtSecondOfDay(d.day, 86400);
        EXPECT_EQ((next - AtSecondOfDay(d.day, 0)).GetHours(), d.hours);
        EXPECT_EQ(next.GetHour(), 0);

        CCalendarGrid grid = MakeGrid(8, 745, d.day);
        EXPECT_EQ(grid.ColumnOfDate(d.day), 7);
        EXPECT_EQ(grid.TimeInColumn(7, 600), ten);
        CBookings bookings;
        CEvent* event = bookings.Add(AtMinuteOfDay(d.day, 480), ten);
        grid.LayoutEvents(bookings.array);
        // The box has the same y and height as on an ordinary day: 08:00 gives 319, and 08:00 to
        // 10:00 is 81 high.
        EXPECT_EQ(event->box.y, G + 319);
        EXPECT_EQ(event->box.height, 81);

        // Grabbed at 08:30, moved to 12:00: 11:30 to 13:30 on the clock, the length kept on the clock.
        wxTimeSpan grab;
        wxTimeSpan length;
        GrabEvent(*event, 510, grab, length);
        MoveEvent(*event, d.day, 720, 510, grab, length);
        EXPECT_EQ(event->start, AtMinuteOfDay(d.day, 690));
        EXPECT_EQ(event->end, AtMinuteOfDay(d.day, 810));
    }
    // A new booking at 02:00 on the long night ends at 03:00 on the clock, at 23:30 the next day at 00:30.
    const wxDateTime autumn(25, wxDateTime::Oct, 2026);
    // HourLater adds an hour on the clock: 02:00 on the long night gives 03:00, and 23:30 gives
    // minute 1470, 00:30 on the 26th.
    EXPECT_EQ(HourLater(AtMinuteOfDay(autumn, 120)), AtMinuteOfDay(autumn, 180));
    EXPECT_EQ(HourLater(AtMinuteOfDay(autumn, 1410)), AtMinuteOfDay(autumn, 1470));

    // The week holding the short day: its Sunday ends at the next Monday's midnight.
    const CCalendarGrid grid = MakeGrid(8, 745, wxDateTime(26, wxDateTime::Mar, 2026));
    EXPECT_EQ(grid.columnDates[7], wxDateTime(29, wxDateTime::Mar, 2026));
    EXPECT_EQ(grid.ColumnOfDate(AtMinuteOfDay(wxDateTime(29, wxDateTime::Mar, 2026), 1439)), 7);
    EXPECT_EQ(grid.ColumnOfDate(wxDateTime(30, wxDateTime::Mar, 2026)), -1);
}

TEST(CalendarLayout, HitTestEdgesAndBody)
{
    const CCalendarGrid grid = MakeGrid(2, 440, wxDateTime(14, wxDateTime::Dec, 2026));
    CBookings bookings;
    CEvent* hour = bookings.Add(At(14, "10:00"), At(14, "11:00")); // (39, G+399, 401, 41)
    CEvent* shortOne = bookings.Add(At(14, "13:00"), At(14, "13:15")); // 11 high
    CEvent* tiny = bookings.Add(At(14, "15:00"), At(14, "15:05")); // 5 high
    grid.LayoutEvents(bookings.array);
    const struct
    {
        int x;
        int y;
        CEvent* event;
        int part;
    } points[] = {
        {100, 399, hour, EVENT_PART_TOP},    {100, 404, hour, EVENT_PART_TOP},     {100, 405, hour, EVENT_PART_BODY},
        {100, 433, hour, EVENT_PART_BODY},   {100, 434, hour, EVENT_PART_BOTTOM},  {100, 439, hour, EVENT_PART_BOTTOM},
        {100, 440, nullptr, EVENT_PART_NONE}, {38, 420, nullptr, EVENT_PART_NONE}, {39, 420, hour, EVENT_PART_BODY},
        {439, 420, hour, EVENT_PART_BODY},   {440, 420, nullptr, EVENT_PART_NONE},
        {100, 524, shortOne, EVENT_PART_TOP}, {100, 525, shortOne, EVENT_PART_BOTTOM},
        {100, 602, tiny, EVENT_PART_TOP},
    };
    // Edge bands are six pixels: the hour box spans 399 to 439, with top to 404 and bottom from
    // 434. The 11-pixel box at 519 has no body, top to 524 and bottom after that; in the 5-pixel
    // box even 602 is top. x 39 and 439 are inside, 38 and 440 outside.
    for (const auto& p : points)
    {
        int part = -1;
        EXPECT_EQ(grid.HitTestEvent(bookings.array, wxPoint(p.x, G + p.y), part), p.event) << p.x << "," << p.y;
        EXPECT_EQ(part, p.part) << p.x << "," << p.y;
    }
    // Where boxes overlap, the first in array order is hit.
    CBookings pair;
    CEvent* first = pair.Add(At(14, "10:00"), At(14, "12:00"));
    CEvent* second = pair.Add(At(14, "10:00"), At(14, "10:00"));
    grid.LayoutEvents(pair.array);
    int part = 0;
    EXPECT_EQ(grid.HitTestEvent(pair.array, wxPoint(first->box.x + 2, G + 410), part), first);
    EXPECT_EQ(grid.HitTestEvent(pair.array, wxPoint(second->box.GetRight() - 2, G + 410), part), second);
}

TEST(CalendarLayout, DragSteps)
{
    const CCalendarGrid grid = MakeGrid(8, 745, wxDateTime(14, wxDateTime::Dec, 2026));
    auto pointer = [&grid](int column, const char* time) {
        // The time under a pointer placed at that clock time, snapped to its half hour.
        return grid.TimeInColumn(column, grid.MinuteAtY(grid.TimeToY(At(14, time))));
    };
    struct CStep
    {
        const char* what;
        const char* start;
        const char* end;
        int part;
        const char* to;
        const char* startAfter;
        const char* endAfter;
    };
    // Each pointer time is first snapped to its half hour: 08:40 becomes 08:30, 10:31 becomes
    // 10:30, 23:59 becomes 23:30. A top edge dragged onto or below the end, or a bottom edge
    // dragged above the start, leaves the booking as it was.
    const CStep steps[] = {
        {"top edge up", "10:00", "11:00", EVENT_PART_TOP, "08:40", "08:30", "11:00"},
        {"top edge onto the end", "10:00", "11:00", EVENT_PART_TOP, "11:00", "10:00", "11:00"},
        {"top edge below the end", "10:00", "11:00", EVENT_PART_TOP, "11:40", "10:00", "11:00"},
        {"top edge down", "10:00", "11:00", EVENT_PART_TOP, "10:31", "10:30", "11:00"},
        {"bottom edge down", "10:00", "11:00", EVENT_PART_BOTTOM, "12:20", "10:00", "12:00"},
        {"bottom edge above the start", "10:00", "11:00", EVENT_PART_BOTTOM, "09:50", "10:00", "11:00"},
        {"bottom edge to 24:00", "10:00", "11:00", EVENT_PART_BOTTOM, "23:59", "10:00", "23:30"},
    };
    for (const CStep& s : steps)
    {
        SCOPED_TRACE(s.what);
        CEvent event;
        event.start = At(14, s.start);
        event.end = At(14, s.end);
        StretchEvent(event, s.part, pointer(1, s.to));
        EXPECT_EQ(Clock(event.start), Clock(At(14, s.startAfter)));
        EXPECT_EQ(Clock(event.end), Clock(At(14, s.endAfter)));
    }

    struct CMove
    {
        const char* what;
        const char* start;
        const char* end;
        const char* grab;
        int day;
        const char* to;
        const char* startAfter;
        const char* endAfter;
    };
    // Grab and target are snapped too, and the start keeps its offset from the grab: grabbed at
    // 10:30 (from 10:40), a 10:15 start moved to 12:00 (from 12:05) becomes 11:45. Moves stay
    // inside the day with the length kept: going up, the start stops at 00:00; going down, the end
    // stops at 24:00.
    const CMove moves[] = {
        {"down", "10:15", "11:15", "10:40", 14, "12:05", "11:45", "12:45"},
        {"to Thursday", "10:15", "11:15", "10:40", 17, "10:40", "10:15", "11:15"},
        {"up past midnight stops at 00:00", "10:15", "11:15", "10:40", 14, "00:05", "00:00", "01:00"},
        {"down past midnight stops at 24:00", "10:00", "12:00", "10:10", 15, "23:50", "22:00", "+00:00"},
        {"a booking over midnight keeps its length", "23:00", "+01:00", "23:10", 16, "20:00", "20:00", "22:00"},
        // Grabbed at 23:30 and not moved, a booking over midnight stays; down it cannot go further, up it follows.
        {"over midnight, grabbed, not moved", "23:00", "+01:00", "23:30", 14, "23:30", "23:00", "+01:00"},
        {"over midnight, moved down", "23:00", "+01:00", "23:30", 14, "23:59", "23:00", "+01:00"},
        {"over midnight, moved up an hour", "23:00", "+01:00", "23:30", 14, "22:30", "22:00", "+00:00"},
        {"over midnight, to the next day", "23:00", "+01:00", "23:30", 15, "23:30", "23:00", "+01:00"},
        {"a long booking grabbed late", "20:15", "+02:15", "23:45", 14, "23:45", "20:15", "+02:15"},
        {"grabbed above its start", "10:20", "11:20", "10:22", 14, "12:00", "12:20", "13:20"},
    };
    for (const CMove& m : moves)
    {
        SCOPED_TRACE(m.what);
        CEvent event;
        event.start = At(14, m.start);
        event.end = At(14, m.end);
        wxTimeSpan grab;
        wxTimeSpan length;
        // The grab minute is snapped the same way as the target. "Grabbed above its start" snaps
        // 10:22 to 10:00, 20 minutes above the 10:20 start, so a move to 12:00 puts the start at
        // 12:20.
        const int grabMinute = grid.MinuteAtY(grid.TimeToY(At(14, m.grab)));
        GrabEvent(event, grabMinute, grab, length);
        MoveEvent(event, wxDateTime(static_cast<wxDateTime::wxDateTime_t>(m.day), wxDateTime::Dec, 2026),
                  grid.MinuteAtY(grid.TimeToY(At(14, m.to))), grabMinute, grab, length);
        EXPECT_EQ(Clock(event.start), Clock(At(m.day, m.startAfter)));
        EXPECT_EQ(Clock(event.end), Clock(At(m.day, m.endAfter)));
    }
}

TEST(CalendarLayout, DescriptionAndCommandState)
{
    CEvent event;
    event.name = "TP titrage";
    event.location = "Salle 12";
    event.start = At(15, "10:00");
    event.end = At(15, "11:00");
    // The description holds the name, the place, the long date and the times; an unset end shows
    // as "--".
    EXPECT_EQ(EventDescription(event), "TP titrage\nSalle 12\n" + LongDateText(event.start) + "\n10:00-11:00");
    event.end = wxDateTime();
    EXPECT_TRUE(EventDescription(event).EndsWith("\n10:00--"));

    const struct
    {
        size_t count;
        bool selected;
        const wxString status;
    } states[] = {{0, false, wxS("0 évènements.")}, {1, true, wxS("1 évènement.")}, {2, false, wxS("2 évènements.")}};
    for (const auto& s : states)
    {
        // One event takes the singular; add and view are always on, and remove follows the
        // selection.
        const CCommandState state = CalendarCommandState(s.count, s.selected);
        EXPECT_EQ(state.status, s.status);
        EXPECT_TRUE(state.add);
        EXPECT_TRUE(state.view);
        EXPECT_EQ(state.remove, s.selected);
        EXPECT_FALSE(state.print || state.import || state.exportFile || state.orderForm || state.addToBasket ||
                     state.labelFormat || state.customLabel || state.safetySheet || state.search);
    }
}

TEST(WindowText, WrapsBetweenWordsAndBreaksAtLineEnds)
{
    // Width is measured in characters here. A word longer than the width stays whole on its own
    // line; CR LF and LF each end a line, an empty line is kept, runs of spaces become one, and an
    // empty text gives no lines.
    auto length = [](const wxString& s) { return static_cast<int>(s.length()); };
    using Lines = std::vector<wxString>;
    const struct
    {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"Un deux trois", 7, {"Un deux", "trois"}},
        {"Un deux trois", 13, {"Un deux trois"}},
        {"Microscopes", 4, {"Microscopes"}},
        {"a Microscopes b", 4, {"a", "Microscopes", "b"}},
        {"TP\r\nchimie\n\nfin", 20, {"TP", "chimie", "", "fin"}},
        {"deux  espaces", 20, {"deux espaces"}},
        {"", 10, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width, length), c.lines) << c.text;
}
