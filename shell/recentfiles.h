// The recent-documents list: full paths, most recent first, nine kept.
#pragma once

#include <wx/arrstr.h>

enum
{
    RECENT_FILES_MAX = 9
};

// The two paths name one file, as the file system sees them: the same text, or the same file
// when both exist (a link, another spelling of the folder). Letter case counts.
bool IsSameFile(const wxString& a, const wxString& b);
// Puts the path first (an entry naming the same file is moved); false when it was first already,
// in which case the list keeps its entry unchanged.
bool AddRecentPath(wxArrayString& list, const wxString& path);
// The menu text of an entry: its file name, with "&" doubled so the menu shows it as typed.
wxString RecentFileMenuText(const wxString& path);
