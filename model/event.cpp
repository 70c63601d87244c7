#include "model/event.h"

#include <limits>

int64_t EventSeconds(const wxDateTime& date)
{
    if (!date.IsValid())
        return -1;
    const int64_t ms = date.GetValue().GetValue();
    if (ms < 0)
        return -1;
    const int64_t seconds = ms / 1000;
    return seconds > std::numeric_limits<int32_t>::max() ? -1 : seconds;
}

CEvent::CEvent() = default;

CEvent::CEvent(const wxString& userName) : CData(userName) {}

CEvent::~CEvent() = default;

void CEvent::SetDefaultEnd()
{
    end = start.IsValid() ? start + wxTimeSpan::Hour() : wxDateTime();
}

bool CEvent::Overlaps(const CEvent& other) const
{
    return EventSeconds(start) < EventSeconds(other.end) && EventSeconds(other.start) < EventSeconds(end);
}

int CompareEvents(CEvent** a, CEvent** b)
{
    const int64_t startA = EventSeconds((*a)->start);
    const int64_t startB = EventSeconds((*b)->start);
    if (startA != startB)
        return startA < startB ? -1 : 1;
    const int64_t endA = EventSeconds((*a)->end);
    const int64_t endB = EventSeconds((*b)->end);
    if (endA != endB)
        return endA > endB ? -1 : 1;
    return 0;
}
