#include "platform/gui/gtkstyle.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
void TakeButtonsOutOfTabOrder(GtkWidget* widget, gpointer)
{
    if (GTK_IS_TOGGLE_BUTTON(widget))
        gtk_widget_set_can_focus(widget, FALSE);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), TakeButtonsOutOfTabOrder, nullptr);
}

// An editable combo box is one field, as on other systems: its arrow is no Tab stop of its own (what is
// typed after Tab would go to the arrow and be lost), and it stays clickable with no entries, so that
// the box does not look disabled. Scrolled windows keep their scroll bars beside the content: GTK's
// overlay bars fade in and out over many frames, each repainting the whole window under them.
gboolean OnWidgetRealized(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    GObject* object = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (object && GTK_IS_SCROLLED_WINDOW(object))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(object), FALSE);
    if (object && GTK_IS_COMBO_BOX(object) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(object)))
    {
        gtk_combo_box_set_button_sensitivity(GTK_COMBO_BOX(object), GTK_SENSITIVITY_ON);
        gtk_container_forall(GTK_CONTAINER(object), TakeButtonsOutOfTabOrder, nullptr);
    }
    return TRUE;
}
}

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
    g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, OnWidgetRealized, nullptr, nullptr);
}

void PlaceChildWindow(wxWindow* window, const wxRect& rect)
{
    if (!window)
        return;
    window->SetSize(rect);
    if (GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle()))
        gtk_widget_set_child_visible(widget, !rect.IsEmpty());
}
