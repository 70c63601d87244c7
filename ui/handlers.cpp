#include "ui/handlers.h"

#include <wx/event.h>
#include <wx/window.h>

void IgnoreEvent(wxEvent&)
{
}

void OnMouseDown(wxMouseEvent& event)
{
    if (wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow))
        window->UnsetToolTip();
    event.Skip();
}
