// Opening a safety data sheet in the desktop's application for PDF files, without a shell. Until the shared
// opener of attached files is there, the labels page opens its sheets through this one seam.
#pragma once

#include <wx/string.h>

#include <functional>

// False when no application took the file.
using SafetySheetOpener = std::function<bool(const wxString& path)>;
// Replaces the desktop's opener (an empty one restores it); returns the previous one.
SafetySheetOpener SetSafetySheetOpener(SafetySheetOpener opener);

// Only an absolute path to an existing regular file is handed over.
bool OpenSafetySheet(const wxString& path);
