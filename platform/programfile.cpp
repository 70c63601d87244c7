#include "platform/programfile.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString AppName()
{
    const wxAppConsole* app = wxAppConsole::GetInstance();
    return app ? app->GetAppName() : wxString("Tessaroc");
}

wxString ProgramFile(const wxString& relative)
{
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    return executable.GetPath() + wxFILE_SEP_PATH + relative;
}
