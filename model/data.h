// Base of the records that carry the date and author of their last change.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class CData
{
public:
    // Stamped with today and the open document's current user.
    CData();
    // Stamped with today and `userName`: a file's reader, which may run on a thread of its own,
    // builds its records without looking at the open document.
    explicit CData(const wxString& userName);
    virtual ~CData();

    void Touch();

    wxDateTime date;
    wxString userName;
};
