// What the stock, basket, calendar and procedures pages share: the split between their main control and
// side panel.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// The main control fills the client width left of the panel, which keeps its own width.
void ComputeChildLayout(const wxSize& client, int panelWidth, wxRect& mainRect, wxRect& panelRect);
// Places the page's main control and panel (either may be null).
void LayoutChildren(wxWindow* page, wxWindow* main, wxWindow* panel);
