// The toolkit started for a benchmark that draws or shows windows (under an X server: xvfb-run).
#pragma once

#include <wx/app.h>
#include <wx/init.h>
#include <wx/uilocale.h>

#include <cstdio>

class CBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// False, with a message, when there is no display.
inline bool StartBenchToolkit(int& argc, char** argv)
{
    wxApp::SetInstance(new CBenchApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return false;
    }
    wxUILocale::UseDefault();
    wxTheApp->SetAppName("Tessaroc");
    wxTheApp->CallOnInit();
    return true;
}

inline void StopBenchToolkit()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}
