// Where the main window puts its bars, search box, page and status bar (client pixels).
#pragma once

#include <wx/gdicmn.h>

struct CMainLayoutInput
{
    int width = 0;  // client width
    int height = 0; // client height
    int topHeight = 0;
    int tabHeight = 0;
    int commandHeight = 0;
    int statusHeight = 0;
    int toolsWidth = 0; // the command bar's tools
    int searchHeight = 0;
};

struct CMainLayout
{
    wxRect topBar;
    wxRect tabBar;
    wxRect commandBar;
    wxRect searchBox; // in the command bar's coordinates
    wxRect page;
    wxRect statusBar;
};

CMainLayout ComputeMainLayout(const CMainLayoutInput& in);

// A saved window rectangle that lies on no display is moved back to the primary one (given first);
// a coordinate of -1 (left to the system) is kept, an empty size becomes 800 x 600.
wxRect BringOnScreen(const wxRect& rect, const wxRect* displays, int displayCount);
