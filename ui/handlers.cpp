#include "ui/handlers.h"

#include <wx/event.h>
#include <wx/window.h>

void DoNothing(wxEvent&)
{
}

void IgnoreEvent(wxEvent& event)
{
    event.Skip(false);
}

void OnMouseDown(wxMouseEvent& event)
{
    if (wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow))
        window->UnsetToolTip();
    event.Skip();
}
