// All-or-nothing file writes and whole-file reads with the system's error code.
#include <gtest/gtest.h>

#include "platform/safefile.h"
#include "tests/model/filebytes.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
class SafeFile : public testing::Test
{
protected:
    SafeFile() : m_folder(wxFileName::CreateTempFileName("tessaroc-safe"))
    {
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder);
    }
    ~SafeFile() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }

    wxString File(const char* name) const { return m_folder + "/" + name; }

    static mode_t Mode(const wxString& path)
    {
        struct stat info;
        return lstat(path.fn_str(), &info) == 0 ? info.st_mode : 0;
    }

    size_t Entries() const
    {
        wxArrayString names;
        return wxDir::GetAllFiles(m_folder, &names, "", wxDIR_FILES | wxDIR_HIDDEN);
    }

    wxString m_folder;
};
}

TEST_F(SafeFile, ReplacesTheContentAndKeepsTheMode)
{
    const mode_t mask = umask(022);
    umask(mask);
    const wxString fresh = File("neuf.xml");
    int error = -1;
    ASSERT_TRUE(SafeWriteFile(fresh, "un", &error));
    EXPECT_EQ(ReadFileBytes(fresh), "un");
    EXPECT_EQ(Mode(fresh) & 07777, 0666 & ~mask);

    ASSERT_EQ(chmod(fresh.fn_str(), 0640), 0);
    ASSERT_TRUE(SafeWriteFile(fresh, std::string("deux\0trois", 10), &error));
    EXPECT_EQ(ReadFileBytes(fresh), std::string("deux\0trois", 10));
    EXPECT_EQ(Mode(fresh) & 07777, 0640u);
    EXPECT_EQ(Entries(), 1u);

    // Through a link, the file it names is replaced and the link stays.
    const wxString link = File("lien.xml");
    ASSERT_EQ(symlink(fresh.fn_str(), link.fn_str()), 0);
    ASSERT_TRUE(SafeWriteFile(link, "", &error));
    EXPECT_TRUE(S_ISLNK(Mode(link)));
    EXPECT_EQ(ReadFileBytes(fresh), "");
}

TEST_F(SafeFile, RefusalsReportTheirReasonAndLeaveTheTarget)
{
    const wxString target = File("doc.xml");
    WriteFileBytes(target, "avant");
    ASSERT_EQ(chmod(target.fn_str(), 0444), 0);
    int error = 0;
    EXPECT_FALSE(SafeWriteFile(target, "après", &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(ReadFileBytes(target), "avant");

    EXPECT_FALSE(SafeWriteFile(m_folder, "x", &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_FALSE(SafeWriteFile(File("absent/doc.xml"), "x", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(SafeFile, ContentWrittenInPiecesAppearsOnlyOnCommit)
{
    const wxString target = File("doc.xml");
    WriteFileBytes(target, "avant");
    {
        CSafeFileWriter file(target);
        ASSERT_TRUE(file.IsOk());
        EXPECT_TRUE(file.Write("abandon", 7));
        EXPECT_EQ(Entries(), 2u);
    }
    EXPECT_EQ(ReadFileBytes(target), "avant");
    EXPECT_EQ(Entries(), 1u);

    CSafeFileWriter file(target);
    EXPECT_TRUE(file.Write("un ", 3));
    EXPECT_TRUE(file.Write("deux", 4));
    EXPECT_EQ(ReadFileBytes(target), "avant");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(file.Error(), 0);
    EXPECT_EQ(ReadFileBytes(target), "un deux");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(SafeFile, WholeFileReadsReportTheirReason)
{
    const wxString path = File("lu.xml");
    WriteFileBytes(path, std::string(100000, 'a'));
    std::string bytes = "avant";
    int error = 0;
    ASSERT_TRUE(ReadWholeFile(path, bytes, &error));
    EXPECT_EQ(bytes, std::string(100000, 'a'));

    bytes = "avant";
    EXPECT_FALSE(ReadWholeFile(File("absent.xml"), bytes, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(ReadWholeFile(m_folder, bytes, &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(bytes, "avant");
}

// What a save killed before its end left is removed by the next save of the same file; nothing
// else is, and no temporary that a running save could still be writing.
TEST_F(SafeFile, ASaveRemovesTheStaleTemporariesOfItsTarget)
{
    const auto make = [this](const char* name, time_t age) {
        WriteFileBytes(File(name), "reste");
        const timespec now{time(nullptr), 0};
        const timespec times[2] = {{now.tv_sec - age, 0}, {now.tv_sec - age, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, File(name).fn_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
    };
    const char* const removed[] = {".labo.tqx.tmp-a1b2c3d4", ".labo.tqx.tmp-zzzzzzzz"};
    const char* const kept[] = {
        ".labo.tqx.tmp-A1B2C3D4",  // not the pattern: upper case
        ".labo.tqx.tmp-a1b2c3d",   // seven characters
        ".labo.tqx.tmp-a1b2c3d4e", // nine
        "labo.tqx.tmp-a1b2c3d4",   // not hidden
        ".autre.tqx.tmp-a1b2c3d4", // another file's
        ".labo.tqx.tmp-a1b2-3d4",
    };
    for (const char* name : removed)
        make(name, 3600);
    for (const char* name : kept)
        make(name, 3600);
    make(".labo.tqx.tmp-recent00", -3600); // newer than this process
    ASSERT_TRUE(wxFileName::Mkdir(File(".labo.tqx.tmp-dossier0")));
    ASSERT_EQ(symlink(File(".labo.tqx.tmp-A1B2C3D4").fn_str(), File(".labo.tqx.tmp-lien0000").fn_str()), 0);
    make(".labo.tqx.tmp-lien0000", 3600);

    int error = -1;
    ASSERT_TRUE(SafeWriteFile(File("labo.tqx"), "contenu", &error));
    for (const char* name : removed)
        EXPECT_FALSE(wxFileExists(File(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(wxFileExists(File(name))) << name;
    EXPECT_TRUE(wxFileExists(File(".labo.tqx.tmp-recent00")));
    EXPECT_TRUE(wxDirExists(File(".labo.tqx.tmp-dossier0")));
    struct stat info;
    EXPECT_EQ(lstat(File(".labo.tqx.tmp-lien0000").fn_str(), &info), 0);
    EXPECT_EQ(ReadFileBytes(File("labo.tqx")), "contenu");
}

namespace
{
// Fails the write after the first `s_allowed` bytes, as a full disk would; the bytes put back over
// the blocks that the file already had pass again.
size_t s_allowed = 0;
ssize_t WriteUntilFull(int fd, const void* data, size_t size)
{
    if (s_allowed == 0)
    {
        s_allowed = static_cast<size_t>(-1);
        errno = ENOSPC;
        return -1;
    }
    const size_t chunk = std::min(size, s_allowed);
    s_allowed -= chunk;
    return write(fd, data, chunk);
}

ino_t Inode(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 ? info.st_ino : 0;
}
}

// A file with a second name cannot be replaced without losing that name: it is written in place,
// its copy of the previous content removed once the new one is synced, or put back when the
// write fails half-way.
TEST_F(SafeFile, AFileThatCannotBeReplacedIsWrittenInPlace)
{
    const wxString target = File("labo.tqx");
    const wxString other = File("autre-nom.tqx");
    WriteFileBytes(target, "ancienne version, plus longue");
    ASSERT_EQ(link(target.fn_str(), other.fn_str()), 0);
    ASSERT_EQ(chmod(target.fn_str(), 0640), 0);
    const ino_t inode = Inode(target);
    {
        CSafeFileWriter file(target);
        ASSERT_TRUE(file.IsOk());
        EXPECT_TRUE(file.InPlace());
        ASSERT_TRUE(file.Write("nouvelle", 8));
        EXPECT_EQ(ReadFileBytes(target), "ancienne version, plus longue");
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(file.Written(), GetFileStamp(target));
    }
    EXPECT_EQ(ReadFileBytes(other), "nouvelle");
    EXPECT_EQ(Inode(target), inode);
    EXPECT_EQ(Mode(target) & 07777, 0640u);
    EXPECT_EQ(Entries(), 2u); // no copy, no temporary

    // A disk that fills half-way: the previous content is put back and the copy removed.
    SetSafeWriteCall(WriteUntilFull);
    int error = 0;
    // The copy of 8 bytes passes, then 3 of the new ones.
    s_allowed = 8 + 3;
    EXPECT_FALSE(SafeWriteFile(target, "troisième version", &error));
    SetSafeWriteCall(nullptr);
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(ReadFileBytes(target), "nouvelle");
    EXPECT_EQ(Entries(), 2u);
}

// A save in place cut off by a crash left its copy: the next open puts the previous content back,
// unless another process is saving the file right now, when the copy is what there is to read.
TEST_F(SafeFile, TheCopyOfAnInterruptedSaveInPlaceIsPutBack)
{
    const wxString target = File("labo.tqx");
    const wxString copy = File(".~labo.tqx.bak");
    WriteFileBytes(target, "nouvelle à moi");
    WriteFileBytes(copy, "ancienne version");

    const int holder = open(target.fn_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(RecoverInterruptedSave(target), copy);
    EXPECT_EQ(ReadFileBytes(target), "nouvelle à moi");
    close(holder);

    EXPECT_EQ(RecoverInterruptedSave(target), target);
    EXPECT_EQ(ReadFileBytes(target), "ancienne version");
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_EQ(RecoverInterruptedSave(target), target);

    // A save finds the copy too, before it writes anything.
    WriteFileBytes(copy, "ancienne version");
    WriteFileBytes(target, "nouvelle à mo");
    ASSERT_TRUE(SafeWriteFile(target, "suivante", nullptr));
    EXPECT_EQ(ReadFileBytes(target), "suivante");
    EXPECT_FALSE(wxFileExists(copy));
    // An empty copy, left where it could not be removed, puts nothing back.
    WriteFileBytes(copy, "");
    EXPECT_EQ(RecoverInterruptedSave(target), target);
    EXPECT_EQ(ReadFileBytes(target), "suivante");
}

// A file with an access list of its own keeps it: a new file in its place would have none.
TEST_F(SafeFile, AFileWithAnAccessListIsWrittenInPlaceAndKeepsIt)
{
    const wxString target = File("acl.tqx");
    WriteFileBytes(target, "avant");
    ASSERT_EQ(chmod(target.fn_str(), 0640), 0);
    // The kernel's form: a version, then (tag, permissions, id) for the owner, user 65534, the group,
    // the mask and the others.
    struct Entry
    {
        uint16_t tag;
        uint16_t permissions;
        uint32_t id;
    };
    struct Acl
    {
        uint32_t version;
        Entry entries[5];
    } acl = {2, {{0x01, 6, 0xFFFFFFFF}, {0x02, 6, 65534}, {0x04, 4, 0xFFFFFFFF}, {0x10, 6, 0xFFFFFFFF},
                 {0x20, 0, 0xFFFFFFFF}}};
    if (setxattr(target.fn_str(), "system.posix_acl_access", &acl, sizeof acl, 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    const ssize_t size = getxattr(target.fn_str(), "system.posix_acl_access", nullptr, 0);
    ASSERT_GT(size, 0);
    {
        CSafeFileWriter file(target);
        ASSERT_TRUE(file.IsOk());
        EXPECT_TRUE(file.InPlace());
        ASSERT_TRUE(file.Write("après", 6));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFileBytes(target), "après");
    EXPECT_EQ(getxattr(target.fn_str(), "system.posix_acl_access", nullptr, 0), size);
}
