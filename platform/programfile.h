// Run-time files that lie beside the program.
#pragma once

#include <wx/string.h>

// The file beside the executable at that relative path.
wxString ProgramFile(const wxString& relative);
