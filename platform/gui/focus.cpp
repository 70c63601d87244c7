#include "platform/gui/focus.h"

#include <wx/window.h>

#include <gtk/gtk.h>

bool HasFocusWithin(const wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget)
        return false;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (!GTK_IS_WINDOW(top))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}
