// Where GTK's keyboard focus is, for the cases where the toolkit's own answer lags: a choice reached
// with Tab holds the focus in its inner button, which the toolkit does not report as the choice.
#pragma once

class wxWindow;

// Whether the keyboard focus of the window's top-level window lies on the window or inside it.
bool HasFocusWithin(const wxWindow* window);
