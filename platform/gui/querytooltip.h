// A tooltip whose text is asked for only when GTK is about to show it. Setting a window's tooltip each
// time the pointer crosses into another part of it makes GTK look for the pointer and re-arm its timer
// at every crossing, a cost each click on a busy grid pays; the asked-for tip costs nothing until shown.
#pragma once

#include <wx/string.h>

#include <functional>

class wxPoint;
class wxWindow;

// At a client point under the pointer, the tip to show there; empty shows none.
using TooltipQuery = std::function<wxString(const wxPoint&)>;

// Gives the window the tip that `query` answers, for as long as the window lives.
void SetQueriedTooltip(wxWindow* window, TooltipQuery query);
