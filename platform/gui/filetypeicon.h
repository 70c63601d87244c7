// File-type icons from the icon theme.
#pragma once

#include <wx/string.h>

class wxIcon;

// Small icon of the file's type, from its name alone (the file need not exist).
bool GetFileTypeIcon(const wxString& path, wxIcon& icon, int width, int height);
