#include "platform/gui/entrycompletion.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace
{
const char* const k_chosenKey = "tessaroc-completion-chosen";

using ChosenHandler = std::function<void(const wxString&)>;

GtkEntry* EntryOf(const wxTextCtrl* field)
{
    GtkWidget* widget = field ? field->GetHandle() : nullptr;
    return widget && GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}

gboolean OnMatchSelected(GtkEntryCompletion* completion, GtkTreeModel* model, GtkTreeIter* iter, gpointer)
{
    auto* chosen = static_cast<ChosenHandler*>(g_object_get_data(G_OBJECT(completion), k_chosenKey));
    gchar* text = nullptr;
    gtk_tree_model_get(model, iter, gtk_entry_completion_get_text_column(completion), &text, -1);
    const wxString value = wxString::FromUTF8(text ? text : "");
    g_free(text);
    if (!chosen || !*chosen)
        return FALSE;
    (*chosen)(value);
    return TRUE;
}

void DeleteHandler(gpointer data)
{
    delete static_cast<ChosenHandler*>(data);
}
}

bool IsCompletionListShown(const wxTextCtrl* field)
{
    GtkEntry* entry = EntryOf(field);
    if (!entry || !gtk_entry_get_completion(entry))
        return false;
    // The list is a popup window attached to its entry.
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !shown; item = item->next)
    {
        GtkWindow* window = GTK_WINDOW(item->data);
        shown = gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
                gtk_window_get_attached_to(window) == GTK_WIDGET(entry) && gtk_widget_get_mapped(GTK_WIDGET(window));
    }
    g_list_free(windows);
    return shown;
}

void OnCompletionChosen(wxTextCtrl* field, std::function<void(const wxString&)> chosen)
{
    GtkEntry* entry = EntryOf(field);
    GtkEntryCompletion* completion = entry ? gtk_entry_get_completion(entry) : nullptr;
    if (!completion)
        return;
    const bool connected = g_object_get_data(G_OBJECT(completion), k_chosenKey) != nullptr;
    g_object_set_data_full(G_OBJECT(completion), k_chosenKey, new ChosenHandler(std::move(chosen)), DeleteHandler);
    if (!connected)
        g_signal_connect(completion, "match-selected", G_CALLBACK(OnMatchSelected), nullptr);
}
