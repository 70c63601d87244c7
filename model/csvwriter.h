// CSV files written straight from the program's data into the bytes of the file.
#pragma once

#include "platform/utf8.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>

class CSafeFileWriter;

// Rows of cells separated by ";", CR LF after each row. A cell holding a CR, an LF, a ";" or a
// double quote is written between double quotes with its quotes doubled. NUL characters are
// never written: the reader drops them.
// The bytes are Windows-1252 when every character has a byte there and the reader would take
// them back as Windows-1252; otherwise UTF-8 with its mark (WriteCsvFile writes the rows again).
class CCsvWriter
{
public:
    void Cell(const wchar_t* text, size_t length);
    void Cell(const wxString& text) { Cell(text.wx_str(), text.length()); }
    // "%d".
    void Cell(int value);
    // "%.2f €" with the locale's decimal separator, as PriceToString(true, value) gives it.
    void Price(double value);
    void EndRow();

private:
    friend bool WriteCsvFile(const wxString& path, const std::function<void(CCsvWriter&)>& rows);

    enum class EEncoding
    {
        Cp1252,
        Utf8
    };
    enum class EResult
    {
        Written,
        NeedsUtf8,
        Failed
    };

    CCsvWriter(CSafeFileWriter& file, EEncoding encoding);
    // Writes what is left when the bytes can stand as they are.
    EResult Finish();

    char* Reserve(size_t count);
    void Flush();
    void Put(char byte);
    void Separate();
    void Encode(const wchar_t* text, size_t length, bool quoted);

    CSafeFileWriter& m_file;
    const EEncoding m_encoding;
    EResult m_result = EResult::Written;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
    bool m_inRow = false;
    char m_decimalPoint = 0;
    // What a reader would make of the Windows-1252 bytes: their first bytes (a byte-order mark?)
    // and whether they are all valid UTF-8.
    char m_head[3] = {};
    size_t m_headLength = 0;
    bool m_nonAscii = false;
    CUtf8Check m_utf8;
};

// Replaces the file by the rows, or leaves it as it was: false when the file cannot be written
// or a text has no encoded form (a lone surrogate).
bool WriteCsvFile(const wxString& path, const std::function<void(CCsvWriter&)>& rows);
