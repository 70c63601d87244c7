#include "shell/mainlayout.h"

#include <algorithm>

CMainLayout ComputeMainLayout(const CMainLayoutInput& in)
{
    CMainLayout out;
    const int w = in.width;
    const int searchWidth = std::min(std::max(w - in.toolsWidth - 8, 0), 256);
    out.topBar = wxRect(0, 0, w, in.topHeight);
    out.tabBar = wxRect(0, in.topHeight, w, in.tabHeight);
    out.commandBar = wxRect(0, in.topHeight + in.tabHeight, w, in.commandHeight);
    const int searchX = std::max(w - searchWidth - 4, 4);
    const int searchY = std::max((in.commandHeight - in.searchHeight) / 2, 0);
    out.searchBox = wxRect(searchX, searchY, searchWidth, in.searchHeight);
    const int pageY = in.topHeight + in.tabHeight + in.commandHeight;
    const int pageHeight = std::max(in.height - in.statusHeight - in.commandHeight - in.tabHeight - in.topHeight, 0);
    out.page = wxRect(0, pageY, w, pageHeight);
    out.statusBar = wxRect(0, pageY + pageHeight, w, in.statusHeight);
    return out;
}

wxRect BringOnScreen(const wxRect& saved, const wxRect* displays, int displayCount)
{
    wxRect rect = saved;
    if (rect.width <= 0)
        rect.width = 800;
    if (rect.height <= 0)
        rect.height = 600;
    if (displayCount <= 0)
        return rect;
    // A coordinate left to the system counts as on screen along that axis.
    wxRect probe = rect;
    if (rect.x == -1)
        probe.x = displays[0].x;
    if (rect.y == -1)
        probe.y = displays[0].y;
    probe.width = std::max(probe.width, 1);
    probe.height = std::max(probe.height, 1);
    for (int i = 0; i < displayCount; ++i)
    {
        if (displays[i].Intersects(probe))
            return rect;
    }
    const wxRect& primary = displays[0];
    wxRect moved = rect;
    moved.width = std::min(rect.width, primary.width);
    moved.height = std::min(rect.height, primary.height);
    moved.x = primary.x + (primary.width - moved.width) / 2;
    moved.y = primary.y + (primary.height - moved.height) / 2;
    return moved;
}
