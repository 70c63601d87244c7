// Whole-file reads and all-or-nothing writes that report the system's error code.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <sys/types.h>

// Reads the whole file into `bytes`. On failure `bytes` is left as it was and `*error` is the
// errno of the call that failed (ENOENT for a missing file, EISDIR for a folder...).
bool ReadWholeFile(const wxString& path, std::string& bytes, int* error);

// Replaces the file at `path` by `bytes`, or leaves it exactly as it was.
// The bytes go to a new file in the target's folder, every write checked, then fsync, then a
// rename over the target, then fsync of the folder. A symbolic link is followed: the file it
// names is replaced and the link stays. An existing target keeps its mode (and its owner where
// the system allows); a new one gets 0666 less the umask.
// Refused before anything is written, with the target untouched:
// - the target cannot be opened for writing, or has no write permission bit (EACCES even for root);
// - the target is not a regular file (EINVAL);
// - another open file holds an advisory lock on the target (EWOULDBLOCK). The caller releases
//   its own locks on the target first.
// On failure `*error` is the errno of the call that failed and no temporary file is left.
bool SafeWriteFile(const wxString& path, const std::string& bytes, int* error);

// Test seam: the call that writes the temporary file, with write(2)'s contract. Null restores
// write(2).
using SafeWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetSafeWriteCall(SafeWriteCall call);
