#include "ui/pagehandlers.h"

#include <wx/window.h>

#include <algorithm>

void ComputeChildLayout(const wxSize& client, int panelWidth, wxRect& mainRect, wxRect& panelRect)
{
    const int left = std::max(0, client.x - panelWidth);
    mainRect = wxRect(0, 0, left, client.y);
    panelRect = wxRect(left, 0, panelWidth, client.y);
}

void LayoutChildren(wxWindow* page, wxWindow* main, wxWindow* panel)
{
    if (!page)
        return;
    wxRect mainRect;
    wxRect panelRect;
    ComputeChildLayout(page->GetClientSize(), panel ? panel->GetSize().x : 0, mainRect, panelRect);
    if (main)
        main->SetSize(mainRect);
    if (panel)
        panel->SetSize(panelRect);
}
