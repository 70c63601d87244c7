// Names that records are found by (users, providers, rooms): they must come back from the document
// file as they were typed.
#pragma once

#include <wx/string.h>

enum ENameCheck
{
    NAME_OK,
    NAME_EMPTY,
    // A line break, or a character the document file cannot hold: the file would drop or change it,
    // and a line feed would split a user's account into other fields.
    NAME_UNSTORABLE
};

// A name of blanks only is accepted.
ENameCheck CheckRecordName(const wxString& name);
