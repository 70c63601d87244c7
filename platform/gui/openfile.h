// Opening a file in the desktop's default application for its type (attachments, safety data sheets,
// the help page), without a shell, and only what is safe to hand over.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// A path of a document written on Windows: a drive letter ("C:\...", "c:/...") or a network share
// ("\\server\...").
bool IsWindowsPath(const wxString& path);
// The file's name with its extension and its folder (with its drive), as a list shows them; Windows
// paths split at their backslashes too. A path without a folder gives an empty folder.
void SplitFilePath(const wxString& path, wxString& name, wxString& folder);

enum EOpenCheck
{
    OPEN_CHECK_READY,    // an absolute path naming an existing regular file
    OPEN_CHECK_RUNNABLE, // as ready, but the file could run as a program: ask first
    OPEN_CHECK_REFUSED   // anything else; error says why (an errno value)
};

// Looks at the path and the file it names; follows symbolic links. Runnable: the content type that the
// desktop (GIO) gives the file, from its name or its first bytes, or gives its name without trailing dots
// and blanks, is a program, a script, a launcher or a Windows or Java program; the execute bit plays no part.
EOpenCheck CheckFileToOpen(const wxString& path, int& error);

// What hands a checked path to the desktop; false with the system's reason when no application took it.
using FileLauncher = std::function<bool(const wxString& path, wxString& reason)>;
// Replaces the desktop's launcher (an empty launcher restores it); returns the previous one.
FileLauncher SetFileLauncher(FileLauncher launcher);

enum EOpenResult
{
    OPEN_RESULT_OPENED,
    OPEN_RESULT_DECLINED, // the user answered No to the question about a runnable file
    OPEN_RESULT_FAILED    // reason holds the system's text
};

// Checks the path, asks over the parent (Yes/No) before a runnable file, then launches it. The caller
// shows its own message on failure.
EOpenResult OpenFileSafely(const wxString& path, wxWindow* parent, wxString& reason);
