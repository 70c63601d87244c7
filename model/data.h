// Base of the records that carry the date and author of their last change.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class CData
{
public:
    CData();
    virtual ~CData();

    void Touch();

    wxDateTime date;
    wxString userName;
};
