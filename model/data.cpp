#include "model/data.h"

#include "model/document.h"

#include <ctime>

namespace
{
// Every record built stamps itself, thousands of them when a document is read, and each
// local-time conversion of the C library re-reads the time zone: work today out once a day.
// Each thread keeps its own, since a document may be read on a worker thread.
const wxDateTime& Today()
{
    thread_local wxDateTime today;
    thread_local time_t from = 1;
    thread_local time_t to = 0;
    const time_t now = time(nullptr);
    if (now < from || now >= to)
    {
        today = wxDateTime::Today();
        from = today.GetTicks();
        to = (today + wxDateSpan::Day()).GetTicks();
        if (from == static_cast<time_t>(-1) || to == static_cast<time_t>(-1))
            to = from; // outside the range of time_t: no caching
    }
    return today;
}
}

CData::CData() : CData(g_document.GetCurrentUserName()) {}

CData::CData(const wxString& user) : date(Today()), userName(user) {}

CData::~CData() = default;

void CData::Touch()
{
    date = Today();
    userName = g_document.GetCurrentUserName();
}
