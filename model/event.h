// A booking of the laboratory calendar.
#pragma once

#include "model/data.h"

#include <wx/dynarray.h>
#include <wx/gdicmn.h>

#include <cstdint>

struct CUser;

class CEvent : public CData
{
public:
    CEvent();
    explicit CEvent(const wxString& userName);
    ~CEvent() override;

    void SetDefaultEnd();
    bool Overlaps(const CEvent& other) const;

    wxString name = wxS("Nouvel évènement");
    wxString location;
    wxString teacher = userName;
    wxString manip;
    int count = 0;
    wxString comment;
    int status = 0;
    wxDateTime start;
    wxDateTime end;
    int slot = 0;
    int slots = 1;
    wxRect box;
    CUser* user = nullptr;
};

WX_DEFINE_ARRAY_PTR(CEvent*, CEventArray);

// Whole seconds since 1970 as bookings compare their times; unset, earlier, or beyond what 32 bits hold is -1.
int64_t EventSeconds(const wxDateTime& date);

// Sort callback of CEventArray::Sort: start ascending, then the longer booking first.
int CompareEvents(CEvent** a, CEvent** b);
