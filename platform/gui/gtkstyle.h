// Lower minimum heights and padding of GTK 3 controls, so layouts in dialog units fit; the placing of
// child windows that GTK does not follow by itself.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// Installs the application's style sheet on the default screen, makes every editable combo box one
// Tab stop that never looks disabled, and turns the animated overlay scroll bars off (once; later calls
// do nothing).
void InstallGtkStyle();

// Gives a child window its rectangle. GTK does not allocate a child given an empty size: it keeps its
// last allocation and goes on drawing there, over its neighbours. Such a child is taken off the screen
// until it has a size again (it stays shown for the toolkit).
void PlaceChildWindow(wxWindow* window, const wxRect& rect);
