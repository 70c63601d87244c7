#include "platform/gui/gtkstyle.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void InstallGtkStyle()
{
    static bool installed = false;
    GdkScreen* screen = gdk_screen_get_default();
    if (installed || !screen)
        return;
    installed = true;
    static const char css[] =
        "entry, spinbutton, combobox button, button {"
        "  min-height: 0; padding-top: 1px; padding-bottom: 1px; }"
        "entry { padding: 2px 3px; }"
        "button { padding-left: 4px; padding-right: 4px; }"
        "spinbutton button { min-width: 0; padding-left: 2px; padding-right: 2px; }"
        "combobox button { padding-left: 3px; padding-right: 3px; }"
        "checkbutton, radiobutton { min-height: 0; padding-top: 0; padding-bottom: 0; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

void PlaceChildWindow(wxWindow* window, const wxRect& rect)
{
    if (!window)
        return;
    window->SetSize(rect);
    if (GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle()))
        gtk_widget_set_child_visible(widget, !rect.IsEmpty());
}
