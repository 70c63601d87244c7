// Geometry of the booking grid and the layout of its bookings, without a window: columns and cells, times and
// y positions, side-by-side slots of overlapping bookings, their boxes, hit testing and the drag steps.
#pragma once

#include "model/event.h"
#include "ui/commandstate.h"

#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/longlong.h>
#include <wx/string.h>

#include <cstdint>

enum
{
    CALENDAR_COLUMNS = 8, // the hour column, then seven days
    CALENDAR_ROWS = 24,
    DAY_MODE_COLUMNS = 2,
    WEEK_MODE_COLUMNS = 8,
    HOUR_COLUMN_WIDTH = 40,
    HOUR_HEIGHT = 40,
    HALF_HOUR_HEIGHT = 20,
    DAY_HEIGHT = 960,
    // Presses this close to a box's top or bottom take that edge.
    EDGE_GRIP = 6
};

// Which part of a booking's box a point is on.
enum EEventPart
{
    EVENT_PART_NONE,
    EVENT_PART_TOP,
    EVENT_PART_BODY,
    EVENT_PART_BOTTOM
};

struct CCalendarCell
{
    wxRect rect;
    wxString label;
    bool working = true;
};

// x rounded to the nearest integer, halves away from zero.
int RoundHalfAway(double value);

// Local wall-clock time of day in seconds (hours, minutes, seconds).
int SecondOfDay(const wxDateTime& time);
// The local date of `day` with its clock set to that many seconds after 00:00; beyond one day (or below 0)
// the clock runs on into the following (or previous) days. The clock is set, not added to midnight, so a
// day on which the clocks change keeps its times.
wxDateTime AtSecondOfDay(const wxDateTime& day, int64_t seconds);
inline wxDateTime AtMinuteOfDay(const wxDateTime& day, int minutes)
{
    return AtSecondOfDay(day, int64_t(minutes) * 60);
}

// An hour after the time on the clock: the end of a new booking (on the night the clocks go back, 02:00 plus
// 60 minutes would read 02:00 again).
wxDateTime HourLater(const wxDateTime& start);

// The stretch of time in which a booking takes part in the side-by-side layout, in seconds since 1970. A
// booking whose end is not after its start lasts half an hour there. False when its start is unset or
// lies outside 1970-2038, as the sort counts it: it then overlaps nothing.
bool LayoutSpan(const CEvent& event, int64_t& begin, int64_t& end);
// Both bookings take part and their layout spans meet (bookings that only touch do not).
bool LayoutOverlaps(const CEvent& a, const CEvent& b);

// Sorts with CompareEvents (start ascending, the longer first); the document is written in this order.
void SortEvents(CEventArray& events);
// Slots of a sorted array: each booking takes the smallest slot that no earlier overlapping booking holds;
// its slot count is the greatest slot + 1 among the bookings it overlaps (itself included) and the counts of
// the earlier ones. Sweeps over the start order: n log n, plus the overlaps.
void ComputeSlots(CEventArray& events);

// "n évènement(s)." and the calendar's enabled commands.
CCommandState CalendarCommandState(size_t bookings, bool selected);
// The tooltip: title, room, long date, "HH:MM-HH:MM".
wxString EventDescription(const CEvent& event);

// The grid of one day or one week: columns, cells and the placing of bookings in them. All y are grid
// coordinates (as if the window were not scrolled).
class CCalendarGrid
{
public:
    CCalendarGrid();

    // Places 00:00 under the header.
    void SetGridTop(int top);
    bool IsWeekMode() const { return columnCount == WEEK_MODE_COLUMNS; }
    // columnDates from shownDate and columnCount.
    void UpdateColumns();
    // Cells from the client width: the day columns share what the hour column leaves.
    void LayoutCells(int width);

    // The day column showing the local date of `date`, or -1.
    int ColumnOfDate(const wxDateTime& date) const;
    // The day column at x, or -1 (the hour column, or outside).
    int ColumnAt(int x) const;
    int TimeToY(const wxDateTime& time) const;
    // The time of day at a grid y, snapped to the start of its half hour, in minutes from 00:00 to 23:59.
    int MinuteAtY(int y) const;
    // columnDates[column] with its clock set to the minute.
    wxDateTime TimeInColumn(int column, int minute) const;

    // The booking's box from its column, times and slots; empty when its day is not shown. A booking that
    // ends on a later day reaches 24:00; one whose end is not after its start is half an hour high.
    void PlaceEvent(CEvent& event) const;
    void PlaceEvents(CEventArray& events) const;
    // Sort, slots and boxes.
    void LayoutEvents(CEventArray& events) const;
    // The first booking in array order whose box holds the grid point, and the part hit.
    CEvent* HitTestEvent(const CEventArray& events, const wxPoint& point, int& part) const;

    int gridTop = 0;
    int gridBottom = DAY_HEIGHT;
    int clientWidth = 0;
    int columnCount = WEEK_MODE_COLUMNS;
    wxDateTime shownDate;
    wxDateTime columnDates[CALENDAR_COLUMNS];
    CCalendarCell cells[CALENDAR_COLUMNS][CALENDAR_ROWS];

private:
    // Each shown day as [start, end) in milliseconds, so that placing a booking needs no calendar arithmetic.
    wxLongLong dayBegin[CALENDAR_COLUMNS];
    wxLongLong dayEnd[CALENDAR_COLUMNS];
};

// Drag steps on a booking. The top edge takes the pointer's time while it stays before the end, the bottom
// edge while it stays after the start.
void StretchEvent(CEvent& event, int part, const wxDateTime& pointer);
// Wall-clock seconds from the booking's start to the grabbed time and to its end, when its body is grabbed at
// that minute of its start day.
void GrabEvent(const CEvent& event, int grabMinute, wxTimeSpan& grabOffset, wxTimeSpan& duration);
// The booking grabbed at grabMinute follows the pointer to that day and minute, keeping its length, and stays
// inside the day; one that ended past midnight when grabbed may end past it by as much, no more.
void MoveEvent(CEvent& event, const wxDateTime& day, int pointerMinute, int grabMinute, const wxTimeSpan& grabOffset,
               const wxTimeSpan& duration);
