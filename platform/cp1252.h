// Windows-1252, the code page of the CSV files exchanged with spreadsheet programs.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Never fails: the five bytes the code page leaves undefined (81 8D 8F 90 9D) become U+0081 and so on.
wxString DecodeCp1252(const char* bytes, size_t length);
// The same into `out`, which has room for `length` characters; returns `length`.
size_t DecodeCp1252(const char* bytes, size_t length, wchar_t* out);

// The byte that stands for the character, or -1 when the code page has none.
int Cp1252Byte(wxUint32 c);

// False when the text holds a character the code page cannot hold; `out` then holds the bytes
// encoded so far and `unmapped` (when given) receives the index of the first such character.
bool EncodeCp1252(const wxString& text, std::string& out, size_t* unmapped = nullptr);
