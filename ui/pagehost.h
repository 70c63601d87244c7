// What a page asks of the window that hosts it, so that pages never depend on the main window itself.
#pragma once

#include "ui/commandstate.h"

class wxArrayString;
class wxWindow;

class CPageHost
{
public:
    virtual ~CPageHost() = default;

    // A page's command state: its enable flags and status text.
    virtual void ReportPageState(const wxWindow* page, const CCommandState& state) = 0;
    // The search box offers these texts as completions of what is typed.
    virtual void SetSearchCompletions(const wxArrayString& keys) = 0;
    // Something the options file keeps changed (the label margins): it is written at exit.
    virtual void MarkOptionsChanged() = 0;
};

// The main window while it exists (pages are built while it is); null before and after.
extern CPageHost* g_pageHost;
