// What a page tells the main window: twelve enable flags and the status text.
#pragma once

#include <wx/string.h>

struct CCommandState
{
    bool import = false;
    bool exportFile = false;
    bool orderForm = false;
    bool print = false;
    bool add = false;
    bool remove = false;
    bool view = false;
    bool addToBasket = false;
    bool labelFormat = false;
    bool customLabel = false;
    bool safetySheet = false;
    bool search = false;
    wxString status;
};
