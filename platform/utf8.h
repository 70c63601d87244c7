// Strict UTF-8: the shortest form of each Unicode scalar value only (no surrogates, nothing
// beyond U+10FFFF). The reader and the writer of CSV files share these rules, so the writer can
// tell when its Windows-1252 bytes would be read back as UTF-8.
#pragma once

#include <wx/defs.h>

#include <cstddef>
#include <cstdint>

// Checks bytes one at a time, across any number of calls.
class CUtf8Check
{
public:
    // False from the first byte that cannot continue valid UTF-8 on.
    bool Add(unsigned char byte);
    // The same for a run of bytes.
    bool AddBytes(const unsigned char* bytes, size_t length);
    bool IsValid() const { return m_valid; }
    // Valid, and no sequence left open.
    bool IsComplete() const { return m_valid && m_pending == 0; }

private:
    bool m_valid = true;
    int m_pending = 0;            // continuation bytes still expected
    unsigned char m_low = 0x80;   // the range of the next continuation byte
    unsigned char m_high = 0xBF;
};

// Decodes into `out`, which has room for `length` characters. Returns the number of characters,
// or SIZE_MAX when the bytes are not valid UTF-8.
size_t DecodeUtf8(const char* bytes, size_t length, wchar_t* out);

// The bytes of one character into `out` (room for 4); 0 when it is not a Unicode scalar value.
size_t EncodeUtf8(wxUint32 c, char* out);
