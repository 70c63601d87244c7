#include "platform/safefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <pthread.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
SafeWriteCall g_writeCall = nullptr;

const char k_temporaryDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const size_t k_temporarySuffix = 8;

// When this process started (a forked child starts anew): a temporary file older than that was
// left by a save that did not finish, since a running save renews its file's time as it writes.
struct CProcessStart
{
    CProcessStart()
    {
        Reset();
        pthread_atfork(nullptr, nullptr, Reset);
    }
    static void Reset() { clock_gettime(CLOCK_REALTIME, &time); }
    static timespec time;
};
timespec CProcessStart::time;
const CProcessStart g_processStart;

bool IsBefore(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Closes the descriptor on every way out.
class CDescriptor
{
public:
    explicit CDescriptor(int fd) : m_fd(fd) {}
    ~CDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

std::string NativePath(const wxString& path)
{
    const wxCharBuffer name = path.fn_str();
    return name.data() ? std::string(name.data()) : std::string();
}

bool Fail(int* error, int code)
{
    if (error)
        *error = code;
    return false;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    const size_t maxChunk = static_cast<size_t>(1) << 30;
    while (size > 0)
    {
        const size_t chunk = std::min(size, maxChunk);
        const ssize_t n = g_writeCall ? g_writeCall(fd, data, chunk) : write(fd, data, chunk);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
        {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A link is replaced through the file it names, so the link itself survives the rename.
std::string ResolveLink(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string resolved(real);
    free(real);
    return resolved;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The temporary files of a target are named ".NAME.tmp-" and eight letters or digits.
std::string TemporaryPrefix(const std::string& target)
{
    const size_t slash = target.rfind('/');
    // Short enough that the suffix never makes the name too long for the folder.
    return "." + target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200) + ".tmp-";
}

// A new hidden file beside the target; `mode` before the umask.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string prefix = TemporaryPrefix(target);
    static std::mt19937 generator{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string suffix(k_temporarySuffix, 'x');
        for (char& c : suffix)
            c = k_temporaryDigits[generator() % (sizeof k_temporaryDigits - 1)];
        name = folder + prefix + suffix;
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool IsTemporaryOf(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + k_temporarySuffix || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string suffix = name.substr(prefix.size());
    return suffix.find_first_not_of(k_temporaryDigits) == std::string::npos;
}

// Removes what interrupted saves of the target left: regular files of the temporary pattern
// older than this process. Best effort: what cannot be removed stays.
void RemoveStaleTemporaries(const std::string& target)
{
    DIR* folder = opendir(FolderOf(target).c_str());
    if (!folder)
        return;
    const std::string prefix = TemporaryPrefix(target);
    while (const dirent* entry = readdir(folder))
    {
        struct stat info;
        if (IsTemporaryOf(entry->d_name, prefix) &&
            fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            IsBefore(info.st_mtim, CProcessStart::time))
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

void SyncFolder(const std::string& folder)
{
    // Best effort: the target is already replaced, a failure here must not report the save as lost.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}
}

bool ReadWholeFile(const wxString& path, std::string& bytes, int* error)
{
    const std::string name = NativePath(path);
    if (name.empty())
        return Fail(error, ENOENT);
    CDescriptor file(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        return Fail(error, errno);
    struct stat info;
    if (fstat(file.Get(), &info) != 0)
        return Fail(error, errno);
    // One byte more than the file's size: the read that finds the end needs no growing.
    const size_t size = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    std::string content;
    size_t used = 0;
    try
    {
        content.resize(size < 65536 ? 65536 : size + 1);
        for (;;)
        {
            if (used == content.size())
                content.resize(content.size() * 2);
            const ssize_t n = read(file.Get(), &content[used], content.size() - used);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Fail(error, errno);
            if (n == 0)
                break;
            used += static_cast<size_t>(n);
        }
    }
    catch (const std::bad_alloc&)
    {
        return Fail(error, ENOMEM);
    }
    content.resize(used);
    bytes.swap(content);
    return true;
}

CSafeFileWriter::CSafeFileWriter(const wxString& path)
{
    const std::string requested = NativePath(path);
    if (requested.empty())
    {
        Fail(ENOENT);
        return;
    }
    m_target = ResolveLink(requested);

    // Held until the rename, so no other instance takes the old file in between.
    m_current = open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    m_exists = m_current >= 0;
    if (!m_exists && errno != ENOENT)
    {
        Fail(errno);
        return;
    }
    if (m_exists)
    {
        struct stat info;
        if (fstat(m_current, &info) != 0)
        {
            Fail(errno);
            return;
        }
        if (!S_ISREG(info.st_mode))
        {
            Fail(EINVAL);
            return;
        }
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        {
            Fail(EACCES);
            return;
        }
        if (flock(m_current, LOCK_EX | LOCK_NB) != 0)
        {
            Fail(errno);
            return;
        }
        m_mode = info.st_mode & 07777;
        m_owner = info.st_uid;
        m_group = info.st_gid;
    }
    // Before the new temporary, which needs room too.
    RemoveStaleTemporaries(m_target);
    m_out = CreateTemporary(m_target, m_exists ? S_IRUSR | S_IWUSR : 0666, m_temporary);
    if (m_out < 0)
        Fail(errno);
}

CSafeFileWriter::~CSafeFileWriter()
{
    if (m_out >= 0)
        close(m_out);
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    if (m_current >= 0)
        close(m_current);
}

bool CSafeFileWriter::Fail(int error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    return false;
}

bool CSafeFileWriter::Write(const char* bytes, size_t size)
{
    if (m_error != 0)
        return false;
    return WriteAll(m_out, bytes, size) || Fail(errno);
}

bool CSafeFileWriter::Commit()
{
    if (m_error != 0)
        return false;
    if (m_exists)
    {
        // The owner first: changing it may clear mode bits that fchmod then sets again.
        if (fchown(m_out, m_owner, m_group) != 0)
        {
            // Only a privileged process may give the file away; keeping our own is fine.
        }
        if (fchmod(m_out, m_mode) != 0)
            return Fail(errno);
    }
    if (fsync(m_out) != 0)
        return Fail(errno);
    const int out = m_out;
    m_out = -1;
    if (close(out) != 0)
        return Fail(errno);
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return Fail(errno);
    m_temporary.clear();
    SyncFolder(FolderOf(m_target));
    return true;
}

bool SafeWriteFile(const wxString& path, const char* bytes, size_t size, int* error)
{
    CSafeFileWriter file(path);
    const bool written = file.Write(bytes, size) && file.Commit();
    if (error)
        *error = file.Error();
    return written;
}

void SetSafeWriteCall(SafeWriteCall call)
{
    g_writeCall = call;
}
