#include "planning/calendarlayout.h"

#include "ui/datetimepicker.h"
#include "ui/pagestatus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace
{
const int k_secondsPerDay = 86400;
// A booking whose end is not after its start is laid out and drawn as half an hour.
const int k_shortestSeconds = 1800;

// Whole seconds since 1970 (rounded down); only for a valid date.
int64_t WholeSeconds(const wxDateTime& time)
{
    const int64_t ms = time.GetValue().GetValue();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

bool EndsAfterStart(const CEvent& event)
{
    return event.start.IsValid() && event.end.IsValid() && WholeSeconds(event.end) > WholeSeconds(event.start);
}

bool Before(const wxDateTime& a, const wxDateTime& b)
{
    return a.IsValid() && b.IsValid() && a.GetValue() < b.GetValue();
}

wxString HourText(const wxDateTime& time)
{
    return time.IsValid() ? time.Format("%H:%M") : wxString("-");
}

// Days between the local dates of two times (negative when b is earlier).
int64_t DaysBetween(const wxDateTime& a, const wxDateTime& b)
{
    const wxLongLong span = AtSecondOfDay(b, 0).GetValue() - AtSecondOfDay(a, 0).GetValue();
    // Days on which the clocks change last 23 or 25 hours.
    return static_cast<int64_t>(std::llround(static_cast<double>(span.GetValue()) / (k_secondsPerDay * 1000.0)));
}

// Maximum of a fixed array over index ranges, each answered in constant time.
class CRangeMax
{
public:
    explicit CRangeMax(const std::vector<int>& values)
    {
        levels.push_back(values);
        for (size_t width = 1; width * 2 <= values.size(); width *= 2)
        {
            const std::vector<int>& below = levels.back();
            std::vector<int> level(values.size() - width * 2 + 1);
            for (size_t i = 0; i < level.size(); ++i)
                level[i] = std::max(below[i], below[i + width]);
            levels.push_back(std::move(level));
        }
    }

    // Maximum over [first, last); the range is not empty.
    int Max(size_t first, size_t last) const
    {
        size_t level = 0;
        while ((size_t(2) << level) <= last - first)
            ++level;
        return std::max(levels[level][first], levels[level][last - (size_t(1) << level)]);
    }

private:
    std::vector<std::vector<int>> levels;
};

struct CSpan
{
    CEvent* event;
    int64_t begin;
    int64_t end;
};
}

int RoundHalfAway(double value)
{
    return static_cast<int>(std::round(value));
}

int SecondOfDay(const wxDateTime& time)
{
    if (!time.IsValid())
        return 0;
    const wxDateTime::Tm tm = time.GetTm();
    return tm.hour * 3600 + tm.min * 60 + tm.sec;
}

wxDateTime AtSecondOfDay(const wxDateTime& day, int64_t seconds)
{
    if (!day.IsValid())
        return wxDateTime();
    int64_t days = seconds / k_secondsPerDay;
    int64_t rest = seconds % k_secondsPerDay;
    if (rest < 0)
    {
        rest += k_secondsPerDay;
        --days;
    }
    const wxDateTime::Tm tm = day.GetTm();
    wxDateTime date(tm.mday, tm.mon, tm.year);
    if (days != 0)
    {
        date += wxDateSpan::Days(static_cast<int>(days));
        date.ResetTime();
    }
    const int r = static_cast<int>(rest);
    return wxDateTime(date.GetDay(), date.GetMonth(), date.GetYear(), static_cast<wxDateTime::wxDateTime_t>(r / 3600),
                      static_cast<wxDateTime::wxDateTime_t>(r / 60 % 60),
                      static_cast<wxDateTime::wxDateTime_t>(r % 60));
}

wxDateTime HourLater(const wxDateTime& start)
{
    return AtSecondOfDay(start, SecondOfDay(start) + 3600);
}

bool LayoutSpan(const CEvent& event, int64_t& begin, int64_t& end)
{
    begin = EventSeconds(event.start);
    if (begin < 0)
        return false;
    end = event.end.IsValid() ? WholeSeconds(event.end) : begin;
    if (end <= begin)
        end = begin + k_shortestSeconds;
    return true;
}

bool LayoutOverlaps(const CEvent& a, const CEvent& b)
{
    int64_t beginA = 0;
    int64_t endA = 0;
    int64_t beginB = 0;
    int64_t endB = 0;
    return LayoutSpan(a, beginA, endA) && LayoutSpan(b, beginB, endB) && beginA < endB && beginB < endA;
}

void SortEvents(CEventArray& events)
{
    events.Sort(CompareEvents);
}

void ComputeSlots(CEventArray& events)
{
    std::vector<CSpan> spans;
    spans.reserve(events.size());
    for (CEvent* event : events)
    {
        if (!event)
            continue;
        event->slot = 0;
        event->slots = 1;
        CSpan span{event, 0, 0};
        if (LayoutSpan(*event, span.begin, span.end))
            spans.push_back(span);
    }
    const size_t n = spans.size();
    if (n == 0)
        return;

    // Slots: the bookings still running at a start hold distinct slots (they all contain that instant); the
    // new one takes the smallest slot none of them holds.
    using EndSlot = std::pair<int64_t, int>;
    std::priority_queue<EndSlot, std::vector<EndSlot>, std::greater<EndSlot>> running;
    std::priority_queue<int, std::vector<int>, std::greater<int>> freed;
    int nextSlot = 0;
    std::vector<int> slots(n);
    for (size_t i = 0; i < n; ++i)
    {
        while (!running.empty() && running.top().first <= spans[i].begin)
        {
            freed.push(running.top().second);
            running.pop();
        }
        int slot = nextSlot;
        if (!freed.empty())
        {
            slot = freed.top();
            freed.pop();
        }
        else
            ++nextSlot;
        slots[i] = slot;
        spans[i].event->slot = slot;
        running.push(EndSlot(spans[i].end, slot));
    }

    // Counts, in order: the earlier bookings a booking overlaps are those still running at its start (their
    // counts are final), the later ones those that start before its end (a run of the start order).
    const CRangeMax laterSlots(slots);
    using EndIndex = std::pair<int64_t, size_t>;
    std::priority_queue<EndIndex, std::vector<EndIndex>, std::greater<EndIndex>> active;
    std::priority_queue<std::pair<int, size_t>> counts;
    std::vector<char> isActive(n, 0);
    for (size_t i = 0; i < n; ++i)
    {
        while (!active.empty() && active.top().first <= spans[i].begin)
        {
            isActive[active.top().second] = 0;
            active.pop();
        }
        while (!counts.empty() && !isActive[counts.top().second])
            counts.pop();
        int count = slots[i] + 1;
        if (!counts.empty())
            count = std::max(count, counts.top().first);
        const int64_t end = spans[i].end;
        const size_t last = static_cast<size_t>(
            std::lower_bound(spans.begin() + static_cast<std::ptrdiff_t>(i) + 1, spans.end(), end,
                             [](const CSpan& span, int64_t value) { return span.begin < value; }) -
            spans.begin());
        if (last > i + 1)
            count = std::max(count, laterSlots.Max(i + 1, last) + 1);
        spans[i].event->slots = count;
        isActive[i] = 1;
        active.push(EndIndex(end, i));
        counts.push(std::make_pair(count, i));
    }
}

CCommandState CalendarCommandState(size_t bookings, bool selected)
{
    CCommandState state;
    state.add = true;
    state.remove = selected;
    state.view = true;
    state.status = CountStatus(static_cast<int>(bookings), wxS("évènement"), wxS("évènements"));
    return state;
}

wxString EventDescription(const CEvent& event)
{
    return wxString::Format("%s\n%s\n%s\n%s-%s", event.name, event.location, LongDateText(event.start),
                            HourText(event.start), HourText(event.end));
}

CCalendarGrid::CCalendarGrid()
{
    for (int row = 0; row < CALENDAR_ROWS; ++row)
    {
        cells[0][row].label = wxString::Format("%02d:00", row);
        for (int column = 1; column < CALENDAR_COLUMNS; ++column)
            cells[column][row].working = column <= 6 && row >= 8 && row <= 18;
    }
    shownDate = wxDateTime::Today();
    SetGridTop(0);
}

void CCalendarGrid::SetGridTop(int top)
{
    gridTop = top;
    gridBottom = top + DAY_HEIGHT;
}

void CCalendarGrid::UpdateColumns()
{
    for (wxDateTime& date : columnDates)
        date = wxDateTime();
    if (!shownDate.IsValid())
        shownDate = wxDateTime::Today();
    if (IsWeekMode())
    {
        const int back = (static_cast<int>(shownDate.GetWeekDay()) + 6) % 7;
        const wxDateTime monday = AtSecondOfDay(shownDate, -int64_t(back) * k_secondsPerDay);
        for (int column = 1; column < CALENDAR_COLUMNS; ++column)
            columnDates[column] = AtSecondOfDay(monday, int64_t(column - 1) * k_secondsPerDay);
    }
    else
        columnDates[1] = shownDate;
    for (int column = 0; column < CALENDAR_COLUMNS; ++column)
    {
        dayBegin[column] = 0;
        dayEnd[column] = 0;
        if (columnDates[column].IsValid())
        {
            dayBegin[column] = AtSecondOfDay(columnDates[column], 0).GetValue();
            dayEnd[column] = AtSecondOfDay(columnDates[column], k_secondsPerDay).GetValue();
        }
    }
}

void CCalendarGrid::LayoutCells(int width)
{
    clientWidth = width;
    const double dayWidth = std::max(width - HOUR_COLUMN_WIDTH, 0) / double(columnCount - 1);
    for (int row = 0; row < CALENDAR_ROWS; ++row)
    {
        const int y = gridTop + HOUR_HEIGHT * row;
        cells[0][row].rect = wxRect(0, y, HOUR_COLUMN_WIDTH, HOUR_HEIGHT);
        for (int column = 1; column < CALENDAR_COLUMNS; ++column)
            cells[column][row].rect = wxRect();
        for (int column = 1; column < columnCount; ++column)
        {
            const int a = RoundHalfAway(dayWidth * (column - 1));
            const int b = RoundHalfAway(dayWidth * column);
            cells[column][row].rect = wxRect(HOUR_COLUMN_WIDTH + a, y, b - a, HOUR_HEIGHT);
        }
    }
}

int CCalendarGrid::ColumnOfDate(const wxDateTime& date) const
{
    if (!date.IsValid())
        return -1;
    const wxLongLong ms = date.GetValue();
    for (int column = 1; column < columnCount; ++column)
        if (dayBegin[column] <= ms && ms < dayEnd[column])
            return column;
    return -1;
}

int CCalendarGrid::ColumnAt(int x) const
{
    for (int column = 1; column < columnCount; ++column)
    {
        const wxRect& cell = cells[column][0].rect;
        if (cell.x <= x && x < cell.x + cell.width)
            return column;
    }
    return -1;
}

int CCalendarGrid::TimeToY(const wxDateTime& time) const
{
    if (!time.IsValid())
        return gridTop;
    const wxDateTime::Tm tm = time.GetTm();
    return gridTop + RoundHalfAway((tm.min / 60.0 + tm.hour) * HOUR_HEIGHT);
}

int CCalendarGrid::MinuteAtY(int y) const
{
    // Above 00:00 (a drag above the grid) the day starts; at 24:00 and below it ends at 23:59.
    const int minute = (y - gridTop) / HALF_HOUR_HEIGHT * 30;
    return std::min(std::max(minute, 0), 1439);
}

wxDateTime CCalendarGrid::TimeInColumn(int column, int minute) const
{
    if (column < 1 || column >= CALENDAR_COLUMNS)
        return wxDateTime();
    return AtMinuteOfDay(columnDates[column], minute);
}

void CCalendarGrid::PlaceEvent(CEvent& event) const
{
    event.box = wxRect();
    const int column = ColumnOfDate(event.start);
    if (column < 0)
        return;
    const int y1 = TimeToY(event.start);
    int y2 = std::min(y1 + HALF_HOUR_HEIGHT, gridBottom);
    if (EndsAfterStart(event))
        y2 = event.end.GetValue() >= dayEnd[column] ? gridBottom : TimeToY(event.end);
    const wxRect& cell = cells[column][0].rect;
    int x = cell.x;
    int w = cell.width;
    if (event.slots > 0)
    {
        const double part = w / double(event.slots);
        const int a = RoundHalfAway(part * event.slot);
        const int b = RoundHalfAway(part * (event.slot + 1));
        x += a;
        w = b - a;
    }
    event.box = wxRect(x - 1, y1 - 1, w + 1, y2 - y1 + 1);
}

void CCalendarGrid::PlaceEvents(CEventArray& events) const
{
    for (CEvent* event : events)
        if (event)
            PlaceEvent(*event);
}

void CCalendarGrid::LayoutEvents(CEventArray& events) const
{
    SortEvents(events);
    ComputeSlots(events);
    PlaceEvents(events);
}

CEvent* CCalendarGrid::HitTestEvent(const CEventArray& events, const wxPoint& point, int& part) const
{
    for (CEvent* event : events)
    {
        if (!event || !event->box.Contains(point))
            continue;
        const int offset = point.y - event->box.y;
        if (offset < EDGE_GRIP)
            part = EVENT_PART_TOP;
        else if (offset >= event->box.height - EDGE_GRIP)
            part = EVENT_PART_BOTTOM;
        else
            part = EVENT_PART_BODY;
        return event;
    }
    part = EVENT_PART_NONE;
    return nullptr;
}

void StretchEvent(CEvent& event, int part, const wxDateTime& pointer)
{
    if (part == EVENT_PART_TOP && Before(pointer, event.end))
        event.start = pointer;
    else if (part == EVENT_PART_BOTTOM && Before(event.start, pointer))
        event.end = pointer;
}

void GrabEvent(const CEvent& event, int grabMinute, wxTimeSpan& grabOffset, wxTimeSpan& duration)
{
    const int startSecond = SecondOfDay(event.start);
    grabOffset = wxTimeSpan::Seconds(int64_t(grabMinute) * 60 - startSecond);
    int64_t length = 0;
    if (event.start.IsValid() && event.end.IsValid())
        length = DaysBetween(event.start, event.end) * k_secondsPerDay + SecondOfDay(event.end) - startSecond;
    duration = wxTimeSpan::Seconds(length);
}

void MoveEvent(CEvent& event, const wxDateTime& day, int pointerMinute, int grabMinute, const wxTimeSpan& grabOffset,
               const wxTimeSpan& duration)
{
    if (!day.IsValid())
        return;
    const int64_t length = duration.GetSeconds().GetValue();
    const int64_t grabbedStart = int64_t(grabMinute) * 60 - grabOffset.GetSeconds().GetValue();
    // Kept inside the day, except that a booking already over midnight is never pushed back by the limit:
    // it may stay where it was grabbed, and only moves where the pointer takes it.
    const int64_t latest = std::min<int64_t>(
        k_secondsPerDay - 1, std::max<int64_t>({k_secondsPerDay - length, grabbedStart, int64_t(0)}));
    int64_t start = int64_t(pointerMinute) * 60 - grabOffset.GetSeconds().GetValue();
    start = std::min(std::max<int64_t>(start, 0), latest);
    event.start = AtSecondOfDay(day, start);
    event.end = AtSecondOfDay(day, start + length);
}
