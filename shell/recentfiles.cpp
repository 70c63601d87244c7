#include "shell/recentfiles.h"

#include <wx/filename.h>

bool AddRecentPath(wxArrayString& list, const wxString& path)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].CmpNoCase(path) != 0)
            continue;
        if (i == 0)
            return false;
        list.RemoveAt(i);
        break;
    }
    list.Insert(path, 0);
    while (list.size() > RECENT_FILES_MAX)
        list.RemoveAt(RECENT_FILES_MAX);
    return true;
}

wxString RecentFileMenuText(const wxString& path)
{
    wxString text = wxFileName(path).GetFullName();
    text.Replace("&", "&&");
    return text;
}
