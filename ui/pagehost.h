// What a page asks of the window that hosts it, so that pages never depend on the main window itself.
#pragma once

#include "ui/commandstate.h"

class CPageHost
{
public:
    virtual ~CPageHost() = default;

    // Enables the commands and shows the status text of the page that is shown.
    virtual void UpdateCommands(const CCommandState& state) = 0;
};

// The main window while it exists (pages are built while it is); null before and after.
extern CPageHost* g_pageHost;
