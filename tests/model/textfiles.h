// Whole texts written to files in the two encodings the program's files use, for fixtures.
#pragma once

#include "platform/cp1252.h"
#include "platform/utf16.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/string.h>

#include <string>

inline bool WriteTextFileBytes(const wxString& path, const std::string& bytes)
{
    wxLogNull noLog;
    wxFFile file;
    if (!file.Open(path, "wb"))
        return false;
    const bool written = bytes.empty() || file.Write(bytes.data(), bytes.size()) == bytes.size();
    const bool flushed = file.Flush();
    const bool closed = file.Close();
    return written && flushed && closed;
}

// False, leaving the file alone, when the text has a character that Windows-1252 lacks.
inline bool WriteTextFileAnsi(const wxString& path, const wxString& text)
{
    std::string bytes;
    if (!EncodeCp1252(text, bytes))
        return false;
    return WriteTextFileBytes(path, bytes);
}

// UTF-16LE after its byte-order mark.
inline bool WriteTextFileUnicode(const wxString& text, const wxString& path)
{
    return WriteTextFileBytes(path, "\xFF\xFE" + EncodeUtf16Le(text));
}
