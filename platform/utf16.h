// UTF-16 code units and UTF-16LE bytes; wxString holds UTF-32 here, so characters beyond
// the first plane become surrogate pairs. Lengths are always explicit.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A character that is not a Unicode scalar value (a lone surrogate, beyond U+10FFFF) becomes U+FFFD.
std::vector<uint16_t> ToUtf16Units(const wxString& text);
// A surrogate without its partner becomes U+FFFD.
wxString FromUtf16Units(const uint16_t* units, size_t count);

// Two bytes per code unit, low byte first, no mark and no terminating zero.
std::string EncodeUtf16Le(const wxString& text);
// length / 2 code units; a trailing odd byte is ignored.
wxString DecodeUtf16Le(const char* bytes, size_t length);
// The same, low or high byte first, into `out`, which has room for length / 2 characters;
// returns the number of characters.
size_t DecodeUtf16(const char* bytes, size_t length, bool bigEndian, wchar_t* out);
