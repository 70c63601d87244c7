// The program's name, and the run-time files that lie beside it.
#pragma once

#include <wx/string.h>

// The program's name: the caption of its boxes and part of its texts. Any application object will do
// (tests and tools without a display have a console one).
wxString AppName();

// The file beside the executable at that relative path.
wxString ProgramFile(const wxString& relative);
