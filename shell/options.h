// The program's options: main-window placement, recent documents; label margins are kept in the
// label-format table and the header of standard labels in the labels' own setting, and only read and
// written here.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class COptions
{
public:
    virtual ~COptions() = default;

    // $XDG_CONFIG_HOME/<vendor>/<application>.xml, ~/.config when the variable is unset or relative.
    wxString GetFileName(bool create) const;
    // True when the file could be read as XML, whatever its content.
    bool Load();
    bool Save();
    // "name;left;top": the margins of the named format.
    void ParseFormat(const wxString& text);
    // The whole file as it is written.
    wxString BuildText() const;

    int x = -1;
    int y = -1;
    int width = 800;
    int height = 600;
    bool maximized = false;
    bool changed = false;
    wxArrayString recent;
};

extern COptions g_options;
