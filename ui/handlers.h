// One-line event handlers shared by several windows. Bind them, e.g.
// Bind(wxEVT_ERASE_BACKGROUND, IgnoreEvent) or Bind(wxEVT_RIGHT_DOWN, OnMouseDown).
#pragma once

class wxEvent;
class wxMouseEvent;

// Empty: as a handler it leaves the event handled, so it gets no default processing.
void IgnoreEvent(wxEvent& event);
// Removes the window's tooltip and lets the press go on (the next move sets the tooltip again).
void OnMouseDown(wxMouseEvent& event);
