#include "model/event.h"

#include <cstdint>
#include <limits>

namespace
{
// Whole seconds since 1970; unset, earlier, or beyond what 32 bits hold counts as -1.
int64_t Seconds(const wxDateTime& date)
{
    if (!date.IsValid())
        return -1;
    const int64_t ms = date.GetValue().GetValue();
    if (ms < 0)
        return -1;
    const int64_t seconds = ms / 1000;
    return seconds > std::numeric_limits<int32_t>::max() ? -1 : seconds;
}
}

CEvent::CEvent() : name(wxS("Nouvel évènement")), teacher(userName) {}

CEvent::~CEvent() = default;

void CEvent::SetDefaultEnd()
{
    end = start.IsValid() ? start + wxTimeSpan::Hour() : wxDateTime();
}

bool CEvent::Overlaps(const CEvent& other) const
{
    return Seconds(start) < Seconds(other.end) && Seconds(other.start) < Seconds(end);
}

int CompareEvents(CEvent** a, CEvent** b)
{
    const int64_t startA = Seconds((*a)->start);
    const int64_t startB = Seconds((*b)->start);
    if (startA != startB)
        return startA < startB ? -1 : 1;
    const int64_t endA = Seconds((*a)->end);
    const int64_t endB = Seconds((*b)->end);
    if (endA != endB)
        return endA > endB ? -1 : 1;
    return 0;
}
