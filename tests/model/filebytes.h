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
