#include "shell/recentfiles.h"

#include "platform/safefile.h"

#include <wx/filename.h>

bool IsSameFile(const wxString& a, const wxString& b)
{
    if (a == b)
        return true;
    const CFileStamp first = GetFileStamp(a);
    const CFileStamp second = GetFileStamp(b);
    return first.IsSet() && second.IsSet() && first.device == second.device && first.inode == second.inode;
}

bool AddRecentPath(wxArrayString& list, const wxString& path)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (!IsSameFile(list[i], path))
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
