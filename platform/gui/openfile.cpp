#include "platform/gui/openfile.h"

#include "platform/gui/messagebox.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <gdk/gdk.h>
#include <gio/gio.h>

#include <sys/stat.h>

#include <cerrno>

namespace
{
// Content types of files that run a program when the desktop opens them: programs and scripts (all kinds of
// executable), launchers, and the Windows and Java programs that an installed runtime starts. Plain text
// does not count, though GIO says any text "can be executable": opened, it goes to an editor.
const char* const k_runnableTypes[] = {
    "application/x-executable",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
};

bool IsSeparator(wxUniChar c, bool windows)
{
    return c == '/' || (windows && c == '\\');
}

bool IsRunnableType(const char* type)
{
    if (!type)
        return true;
    for (const char* runnable : k_runnableTypes)
        if (g_content_type_is_a(type, runnable))
            return true;
    return false;
}

// The content type GIO gives the file (from its name, and from its first bytes when the name does not
// tell), and the one its name has without the dots and blanks that Windows drops from the end of a name.
// Unknown: it may run.
bool IsRunnableFile(const wxString& path, const wxString& name)
{
    GFile* file = g_file_new_for_path(path.fn_str());
    GFileInfo* info =
        g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
    if (!info)
        return true;
    bool runnable = IsRunnableType(g_file_info_get_content_type(info));
    g_object_unref(info);
    wxString trimmed = name;
    while (!trimmed.empty() && (trimmed.Last() == '.' || trimmed.Last() == ' '))
        trimmed.RemoveLast();
    if (!runnable && !trimmed.empty() && trimmed != name)
    {
        gboolean uncertain = FALSE;
        gchar* guessed = g_content_type_guess(trimmed.utf8_str(), nullptr, 0, &uncertain);
        runnable = !uncertain && IsRunnableType(guessed);
        g_free(guessed);
    }
    return runnable;
}

bool LaunchWithDesktop(const wxString& path, wxString& reason)
{
    GFile* file = g_file_new_for_path(path.fn_str());
    gchar* uri = g_file_get_uri(file);
    g_object_unref(file);
    GdkDisplay* display = gdk_display_get_default();
    GdkAppLaunchContext* context = display ? gdk_display_get_app_launch_context(display) : nullptr;
    GError* error = nullptr;
    // The application gets the file as one argument of its command, spawned without a shell.
    const bool launched =
        g_app_info_launch_default_for_uri(uri, context ? G_APP_LAUNCH_CONTEXT(context) : nullptr, &error);
    if (!launched)
        reason = wxString::FromUTF8(error && error->message ? error->message : "");
    if (error)
        g_error_free(error);
    if (context)
        g_object_unref(context);
    g_free(uri);
    return launched;
}

FileLauncher& Launcher()
{
    static FileLauncher launcher;
    return launcher;
}
}

bool IsWindowsPath(const wxString& path)
{
    if (path.StartsWith("\\\\"))
        return true;
    return path.length() >= 2 && path[1] == ':' && wxIsascii(path[0]) && wxIsalpha(path[0]) &&
           (path.length() == 2 || path[2] == '\\' || path[2] == '/');
}

void SplitFilePath(const wxString& path, wxString& name, wxString& folder)
{
    const bool windows = IsWindowsPath(path);
    size_t end = path.length();
    size_t cut = end;
    while (cut > 0 && !IsSeparator(path[cut - 1], windows))
        --cut;
    name = path.Mid(cut);
    if (cut == 0)
    {
        folder.clear();
        return;
    }
    // The folder keeps its root separator ("/", "C:\") but not the one before the name.
    size_t folderEnd = cut - 1;
    while (folderEnd > 0 && IsSeparator(path[folderEnd - 1], windows))
        --folderEnd;
    const bool root = folderEnd == 0 || (windows && folderEnd == 2 && path[1] == ':');
    folder = path.Left(root ? folderEnd + 1 : folderEnd);
}

EOpenCheck CheckFileToOpen(const wxString& path, int& error)
{
    error = 0;
    // A relative path would depend on the program's working folder; a Windows path names nothing here.
    if (path.empty() || IsWindowsPath(path) || !wxFileName(path).IsAbsolute())
    {
        error = ENOENT;
        return OPEN_CHECK_REFUSED;
    }
    struct stat status;
    if (stat(path.fn_str(), &status) != 0)
    {
        error = errno;
        return OPEN_CHECK_REFUSED;
    }
    if (!S_ISREG(status.st_mode))
    {
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return OPEN_CHECK_REFUSED;
    }
    // The execute bit says nothing: the desktop opens a file after its type, and a PDF copied from a FAT
    // stick has the bit.
    wxString name;
    wxString folder;
    SplitFilePath(path, name, folder);
    return IsRunnableFile(path, name) ? OPEN_CHECK_RUNNABLE : OPEN_CHECK_READY;
}

FileLauncher SetFileLauncher(FileLauncher launcher)
{
    FileLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

EOpenResult OpenFileSafely(const wxString& path, wxWindow* parent, wxString& reason)
{
    reason.clear();
    int error = 0;
    const EOpenCheck check = CheckFileToOpen(path, error);
    if (check == OPEN_CHECK_REFUSED)
    {
        reason = wxSysErrorMsgStr(static_cast<unsigned long>(error));
        return OPEN_RESULT_FAILED;
    }
    if (check == OPEN_CHECK_RUNNABLE)
    {
        wxString name;
        wxString folder;
        SplitFilePath(path, name, folder);
        const wxString question = wxString::Format(
            wxS("Le fichier %s peut lancer un programme.\nVoulez-vous vraiment l'ouvrir?"), name);
        if (ShowMessageBox(question, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, parent) != wxYES)
            return OPEN_RESULT_DECLINED;
    }
    const bool launched = Launcher() ? Launcher()(path, reason) : LaunchWithDesktop(path, reason);
    return launched ? OPEN_RESULT_OPENED : OPEN_RESULT_FAILED;
}
