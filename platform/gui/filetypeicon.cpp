// Icon of a file's type from the icon theme, guessed from the name alone.
#include "platform/gui/filetypeicon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <algorithm>

bool GetFileTypeIcon(const wxString& path, wxIcon& icon, int width, int height)
{
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    if (!theme || width <= 0 || height <= 0)
        return false;
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(path.utf8_str(), nullptr, 0, &uncertain);
    GIcon* gicon = type ? g_content_type_get_icon(type) : nullptr;
    g_free(type);
    GdkPixbuf* pixbuf = nullptr;
    if (gicon)
    {
        GtkIconInfo* info = gtk_icon_theme_lookup_by_gicon(theme, gicon, std::max(width, height),
                                                           GTK_ICON_LOOKUP_FORCE_SIZE);
        if (info)
        {
            pixbuf = gtk_icon_info_load_icon(info, nullptr);
            g_object_unref(info);
        }
        g_object_unref(gicon);
    }
    if (!pixbuf)
        return false;
    wxBitmap bitmap(pixbuf); // takes the reference
    if (bitmap.GetWidth() != width || bitmap.GetHeight() != height)
        bitmap = wxBitmap(bitmap.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_HIGH));
    wxIcon result;
    result.CopyFromBitmap(bitmap);
    if (!result.IsOk())
        return false;
    icon = result;
    return true;
}
