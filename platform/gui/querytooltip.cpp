#include "platform/gui/querytooltip.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
gboolean OnQueryTooltip(GtkWidget* widget, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip, gpointer)
{
    // A tip from the keyboard would have no point to describe.
    if (keyboard)
        return FALSE;
    auto* query = static_cast<TooltipQuery*>(g_object_get_data(G_OBJECT(widget), "tessaroc-tooltip-query"));
    if (!query || !*query)
        return FALSE;
    // The widget is the window's own drawing area: GTK's point is its client point.
    const wxString text = (*query)(wxPoint(x, y));
    if (text.empty())
        return FALSE;
    gtk_tooltip_set_text(tooltip, text.utf8_str());
    return TRUE;
}

void DeleteQuery(gpointer data)
{
    delete static_cast<TooltipQuery*>(data);
}
}

void SetQueriedTooltip(wxWindow* window, TooltipQuery query)
{
    GtkWidget* widget = window ? window->GetConnectWidget() : nullptr;
    if (!widget)
        return;
    const bool connected = g_object_get_data(G_OBJECT(widget), "tessaroc-tooltip-query") != nullptr;
    g_object_set_data_full(G_OBJECT(widget), "tessaroc-tooltip-query", new TooltipQuery(std::move(query)), DeleteQuery);
    if (!connected)
        g_signal_connect(widget, "query-tooltip", G_CALLBACK(OnQueryTooltip), nullptr);
    gtk_widget_set_has_tooltip(widget, TRUE);
}
