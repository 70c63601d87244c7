// What every fuzz target shares: the toolkit started once under the user's locale (fuzzsupport.cpp
// does it for every target), a folder of its own for the files of each run, and a check that
// stops the run with a report.
#pragma once

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A broken check is a report, like a crash.
#define FUZZ_CHECK(condition)                                                                        \
    do                                                                                               \
    {                                                                                                \
        if (!(condition))                                                                            \
        {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);        \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)

// In the temporary folder (tests/fuzz/run.sh points TMPDIR to memory, since every save ends
// with fsync, and removes it afterwards).
inline const wxString& FuzzFolder()
{
    static const wxString folder = [] {
        wxString path = wxFileName::CreateTempFileName("tessaroc-fuzz");
        wxRemoveFile(path);
        wxFileName::Mkdir(path);
        return path;
    }();
    return folder;
}

inline wxString FuzzFile(const char* name)
{
    return FuzzFolder() + "/" + name;
}

// A target that needs more before its first run defines this.
void FuzzTargetSetUp() __attribute__((weak));

inline void WriteFuzzFile(const wxString& path, const uint8_t* data, size_t size)
{
    wxFFile file(path, "wb");
    FUZZ_CHECK(file.IsOpened() && (size == 0 || file.Write(data, size) == size));
}

// The input of a run as the file `name` of the folder.
inline wxString FuzzInputFile(const char* name, const uint8_t* data, size_t size)
{
    const wxString path = FuzzFile(name);
    WriteFuzzFile(path, data, size);
    return path;
}

inline std::string ReadFuzzFile(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes(file.IsOpened() ? static_cast<size_t>(file.Length()) : 0, '\0');
    if (!bytes.empty())
        bytes.resize(file.Read(&bytes[0], bytes.size()));
    return bytes;
}
