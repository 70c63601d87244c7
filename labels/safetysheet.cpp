#include "labels/safetysheet.h"

#include <wx/filename.h>

#include <gio/gio.h>
#include <sys/stat.h>

namespace
{
SafetySheetOpener& Opener()
{
    static SafetySheetOpener opener;
    return opener;
}

bool OpenWithDesktop(const wxString& path)
{
    gchar* uri = g_filename_to_uri(path.fn_str(), nullptr, nullptr);
    if (!uri)
        return false;
    GError* error = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(uri, nullptr, &error);
    if (error)
        g_error_free(error);
    g_free(uri);
    return launched;
}
}

SafetySheetOpener SetSafetySheetOpener(SafetySheetOpener opener)
{
    SafetySheetOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

bool OpenSafetySheet(const wxString& path)
{
    struct stat status;
    if (!wxFileName(path).IsAbsolute() || stat(path.fn_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return Opener() ? Opener()(path) : OpenWithDesktop(path);
}
