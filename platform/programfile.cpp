#include "platform/programfile.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString ProgramFile(const wxString& relative)
{
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    return executable.GetPath() + wxFILE_SEP_PATH + relative;
}
