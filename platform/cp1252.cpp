#include "platform/cp1252.h"

namespace
{
// Bytes 80 to 9F; the undefined ones stand for the C1 control of the same value.
constexpr wchar_t k_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte's character, for decoding without a branch.
struct CDecodeTable
{
    constexpr CDecodeTable() : chars()
    {
        for (int b = 0; b < 256; ++b)
            chars[b] = b >= 0x80 && b < 0xA0 ? k_high[b - 0x80] : static_cast<wchar_t>(b);
    }
    wchar_t chars[256];
};
constexpr CDecodeTable k_decode;
}

wxString DecodeCp1252(const char* bytes, size_t length)
{
    std::wstring text(length, L'\0');
    DecodeCp1252(bytes, length, &text[0]);
    return wxString(text);
}

size_t DecodeCp1252(const char* bytes, size_t length, wchar_t* out)
{
    for (size_t i = 0; i < length; ++i)
        out[i] = k_decode.chars[static_cast<unsigned char>(bytes[i])];
    return length;
}

int Cp1252Byte(wxUint32 c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
    {
        if (static_cast<wxUint32>(k_high[i]) == c)
            return 0x80 + i;
    }
    return -1;
}

bool EncodeCp1252(const wxString& text, std::string& out, size_t* unmapped)
{
    out.clear();
    out.reserve(text.length());
    size_t index = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++index)
    {
        const int byte = Cp1252Byte(static_cast<wxUint32>((*it).GetValue()));
        if (byte < 0)
        {
            if (unmapped)
                *unmapped = index;
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}
