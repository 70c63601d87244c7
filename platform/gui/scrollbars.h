// The scroll bar of a window that scrolls itself. GTK lays out a scrolled window whose bar shows only when
// needed twice (without the bar, then with it) each time it is allocated, and each scroll step allocates it
// again: the window's contents are resized and resized back at every step.
#pragma once

class wxWindow;

// The vertical bar always shown while the window knows it is needed, shown when needed otherwise.
void KeepVerticalScrollbar(wxWindow* window, bool needed);
