// The application object: names the program, loads the options, opens the main window.
#pragma once

#include <wx/app.h>

class CApp : public wxApp
{
public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(CApp);
