#include "platform/gui/scrollbars.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void KeepVerticalScrollbar(wxWindow* window, bool needed)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return;
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(widget);
    GtkPolicyType horizontal = GTK_POLICY_NEVER;
    GtkPolicyType vertical = GTK_POLICY_AUTOMATIC;
    gtk_scrolled_window_get_policy(scrolled, &horizontal, &vertical);
    const GtkPolicyType wanted = needed ? GTK_POLICY_ALWAYS : GTK_POLICY_AUTOMATIC;
    // Setting a policy queues a new layout, even the same one.
    if (vertical != wanted)
        gtk_scrolled_window_set_policy(scrolled, horizontal, wanted);
}
