// What the benchmarks of the pages share: the toolkit started as the program starts it, and an action
// timed until the list has painted what it shows.
#pragma once

#include "bench/benchapp.h"
#include "model/document.h"
#include "platform/busycursor.h"
#include "platform/gui/gtkstyle.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/window.h>

#include <chrono>
#include <functional>

// Starts the toolkit on the display as the program does (locale, names, GTK style) with a document
// holding its default user; false without a display.
inline bool StartGuiBench(int& argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return false;
    CBusyCursorScope::s_enabled = true;
    InstallGtkStyle();
    g_document.Clear();
    g_document.AddDefaultUser();
    return true;
}

// Destroys the bench's window and stops the toolkit.
inline void StopGuiBench(wxWindow* frame)
{
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    g_document.Clear();
    StopBenchToolkit();
}

// Shows the window and lets the toolkit map it and paint it once.
inline void ShowAndWait(wxWindow* window)
{
    window->Show();
    while (!window->IsShownOnScreen())
        wxYield();
    wxYield();
    window->Update();
}

// Runs the action, then lets the list lay out and paint its visible rows; milliseconds.
inline double TimeUntilPainted(const std::function<void()>& action, wxWindow* list)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    // The list lays its rows out at idle time and paints them then.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    list->Update();
    for (wxWindow* child : list->GetChildren())
        child->Update();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A click on a column header, as the list sends it.
inline void ClickColumn(wxWindow* list, int column)
{
    wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
    event.SetEventObject(list);
    event.SetColumn(column);
    list->GetEventHandler()->ProcessEvent(event);
}
