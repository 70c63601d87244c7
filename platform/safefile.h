// Whole-file reads and all-or-nothing writes that report the system's error code.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <sys/types.h>

// Reads the whole file into `bytes`. On failure `bytes` is left as it was and `*error` is the
// errno of the call that failed (ENOENT for a missing file, EISDIR for a folder...).
bool ReadWholeFile(const wxString& path, std::string& bytes, int* error);

// Replaces the file at `path` by new content, or leaves it exactly as it was.
// The content goes to a new file in the target's folder, every write checked, then fsync, then
// a rename over the target, then fsync of the folder. A symbolic link is followed: the file it
// names is replaced and the link stays. An existing target keeps its mode (and its owner where
// the system allows); a new one gets 0666 less the umask.
// Refused before anything is written, with the target untouched:
// - the target cannot be opened for writing, or has no write permission bit (EACCES even for root);
// - the target is not a regular file (EINVAL);
// - another open file holds an advisory lock on the target (EWOULDBLOCK). The caller releases
//   its own locks on the target first.
// On failure the error is the errno of the first call that failed and no temporary file is left.
// The temporary file is named ".NAME.tmp-" and eight letters or digits; those that saves killed
// before they ended left beside the target, older than this process, are removed first.
class CSafeFileWriter
{
public:
    // Checks the target and creates the temporary file; see IsOk.
    explicit CSafeFileWriter(const wxString& path);
    // Without a successful Commit, the temporary file is removed.
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // Nothing has failed so far.
    bool IsOk() const { return m_error == 0; }
    // The errno of the first failure, 0 while none.
    int Error() const { return m_error; }

    // Appends to the new content; false (and nothing more is written) after any failure.
    bool Write(const char* bytes, size_t size);
    // Puts the new content in the target's place; false after any failure.
    bool Commit();

private:
    bool Fail(int error);

    std::string m_target;
    std::string m_temporary;
    int m_current = -1; // the target, locked until the rename
    int m_out = -1;
    bool m_exists = false;
    unsigned m_mode = 0;
    unsigned m_owner = 0;
    unsigned m_group = 0;
    int m_error = 0;
};

// The whole content in one call.
bool SafeWriteFile(const wxString& path, const char* bytes, size_t size, int* error);
inline bool SafeWriteFile(const wxString& path, const std::string& bytes, int* error)
{
    return SafeWriteFile(path, bytes.data(), bytes.size(), error);
}

// Test seam: the call that writes the temporary file, with write(2)'s contract. Null restores
// write(2).
using SafeWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetSafeWriteCall(SafeWriteCall call);
