// The open document's file held as a lock: an exclusive advisory lock on a descriptor that is
// closed on exec, so that programs started from here do not keep the lock.
#pragma once

#include <wx/string.h>

#include <cstdio>

// Opens the file for reading and writing and locks it. When it cannot be written (no write
// permission bit, even for root) or another holder has it locked, opens it for reading only and
// sets `readOnly`. Null when neither open succeeds. A file held for writing can be saved: the safe
// writer replaces it, or writes it in place where a new file could not keep its owner, group and mode
// (both need it open for reading and writing, as here), so a save that could not happen shows at the
// opening, as read-only.
FILE* OpenFileLock(const wxString& path, bool& readOnly);

// Releases the lock and closes the stream (null does nothing).
void CloseFileLock(FILE* file);
