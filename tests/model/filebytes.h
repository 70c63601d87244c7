// Files on disk for the tests: exact bytes in and out; CsvFile is removed at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>

inline std::string ReadFileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty())
        bytes.resize(file.Read(&bytes[0], bytes.size()));
    return bytes;
}

inline void WriteFileBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

// A fresh empty file; MissingPath() names one beside it that does not exist.
class CsvFile
{
public:
    CsvFile() : m_path(wxFileName::CreateTempFileName("tessaroc-csv")) {}
    explicit CsvFile(const std::string& bytes) : CsvFile() { WriteFileBytes(m_path, bytes); }
    ~CsvFile() { wxRemoveFile(m_path); }
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    const wxString& Path() const { return m_path; }
    std::string Bytes() const { return ReadFileBytes(m_path); }
    wxString MissingPath() const { return m_path + ".absent"; }

private:
    wxString m_path;
};

// A fresh empty folder, removed with everything in it at the end of the test.
class ScratchFolder
{
public:
    ScratchFolder() : m_path(wxFileName::CreateTempFileName("tessaroc-dir"))
    {
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path);
    }
    ~ScratchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const wxString& Path() const { return m_path; }
    // The path below the folder; Write makes the file there with its folders and returns the path.
    wxString File(const wxString& relative) const { return m_path + "/" + relative; }
    wxString Write(const wxString& relative, const std::string& bytes = std::string()) const
    {
        const wxString path = File(relative);
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFileBytes(path, bytes);
        return path;
    }

private:
    wxString m_path;
};
