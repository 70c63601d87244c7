// The recent-documents list: full paths, most recent first, nine kept.
#pragma once

#include <wx/arrstr.h>

enum
{
    RECENT_FILES_MAX = 9
};

// Puts the path first (compared ignoring case); false when it was first already, in which case
// the list keeps its entry unchanged.
bool AddRecentPath(wxArrayString& list, const wxString& path);
// The menu text of an entry: its file name, with "&" doubled so the menu shows it as typed.
wxString RecentFileMenuText(const wxString& path);
