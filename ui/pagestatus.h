// Status texts of the pages.
#pragma once

#include "ui/commandstate.h"

#include <wx/string.h>

class wxWindow;

// "%d %s." with the singular noun for exactly one, the plural otherwise.
wxString CountStatus(int count, const wxString& singular, const wxString& plural);
// Hands the page's state to the main window when there is one (pages are built while it is).
void ReportCommandState(const wxWindow* page, const CCommandState& state);
