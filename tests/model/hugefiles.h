// Inputs beyond what a reader can hold: a sparse file of any size, and a child process with a
// ceiling on its memory.
#pragma once

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TESSAROC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSAROC_ASAN 1
#endif
#endif

// A file of `size` bytes that takes no room on the disk; removed at the end of the test.
class SparseFile
{
public:
    explicit SparseFile(long long size) : m_path(wxFileName::CreateTempFileName("tessaroc-huge"))
    {
        m_ok = truncate(static_cast<const char*>(m_path.fn_str()), size) == 0;
    }
    ~SparseFile() { wxRemoveFile(m_path); }
    SparseFile(const SparseFile&) = delete;
    SparseFile& operator=(const SparseFile&) = delete;

    bool IsOk() const { return m_ok; }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
    bool m_ok = false;
};

// Runs `body` in a child process whose address space may grow by at most `extraBytes` beyond
// what it uses at the start; the result is what `body` returned (0 to 99), -1 when the child
// died. AddressSanitizer reserves more address space than any ceiling allows: callers skip there.
inline int RunWithMemoryCeiling(size_t extraBytes, const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r"))
        {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const struct rlimit ceiling = {used + extraBytes, used + extraBytes};
        if (pages == 0 || setrlimit(RLIMIT_AS, &ceiling) != 0)
            _exit(100);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs `body` under ceilings of `lowest`, twice that and so on up to `highest` megabytes. Each
// run must end with 0 (the work was done) or 1 (it was refused as it should be), and both must
// happen: the ceilings span the point where memory runs out.
inline void ExpectDoneOrRefusedUnderCeilings(size_t lowest, size_t highest, const std::function<int()>& body)
{
    bool refused = false;
    bool done = false;
    for (size_t megabytes = lowest; megabytes <= highest; megabytes *= 2)
    {
        const int result = RunWithMemoryCeiling(megabytes << 20, body);
        EXPECT_TRUE(result == 0 || result == 1) << megabytes << " MB: " << result;
        refused = refused || result == 1;
        done = done || result == 0;
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(done);
}
