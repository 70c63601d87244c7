#include "platform/utf16.h"

namespace
{
const wxUint32 k_replacement = 0xFFFD;

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

template <typename Sink>
void ForEachUnit(const wxString& text, Sink sink)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = k_replacement;
        if (c >= 0x10000)
        {
            c -= 0x10000;
            sink(static_cast<uint16_t>(0xD800 + (c >> 10)));
            sink(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        }
        else
            sink(static_cast<uint16_t>(c));
    }
}

// Writes the characters of `count` code units to `out`; returns how many there are.
template <typename UnitAt>
size_t FromUnits(size_t count, UnitAt unitAt, wchar_t* out)
{
    size_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t u = unitAt(i);
        if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(unitAt(i + 1)))
        {
            const uint32_t low = unitAt(++i);
            out[written++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        }
        else if (IsHighSurrogate(u) || IsLowSurrogate(u))
            out[written++] = static_cast<wchar_t>(k_replacement);
        else
            out[written++] = static_cast<wchar_t>(u);
    }
    return written;
}

template <typename UnitAt>
wxString FromUnits(size_t count, UnitAt unitAt)
{
    std::wstring text(count, L'\0');
    text.resize(FromUnits(count, unitAt, &text[0]));
    return wxString(text);
}
}

std::vector<uint16_t> ToUtf16Units(const wxString& text)
{
    std::vector<uint16_t> units;
    units.reserve(text.length());
    ForEachUnit(text, [&units](uint16_t u) { units.push_back(u); });
    return units;
}

wxString FromUtf16Units(const uint16_t* units, size_t count)
{
    return FromUnits(count, [units](size_t i) { return static_cast<uint32_t>(units[i]); });
}

std::string EncodeUtf16Le(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length() * 2);
    ForEachUnit(text, [&bytes](uint16_t u) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    });
    return bytes;
}

wxString DecodeUtf16Le(const char* bytes, size_t length)
{
    std::wstring text(length / 2, L'\0');
    text.resize(DecodeUtf16(bytes, length, false, &text[0]));
    return wxString(text);
}

size_t DecodeUtf16(const char* bytes, size_t length, bool bigEndian, wchar_t* out)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    if (bigEndian)
        return FromUnits(length / 2, [b](size_t i) { return static_cast<uint32_t>((b[2 * i] << 8) | b[2 * i + 1]); }, out);
    return FromUnits(length / 2, [b](size_t i) { return static_cast<uint32_t>(b[2 * i] | (b[2 * i + 1] << 8)); }, out);
}
