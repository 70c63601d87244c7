#include "platform/cp1252.h"

namespace
{
// Bytes 80 to 9F; the undefined ones stand for the C1 control of the same value.
const wchar_t k_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool EncodeChar(wxUint32 c, char& byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    {
        byte = static_cast<char>(c);
        return true;
    }
    for (int i = 0; i < 32; ++i)
    {
        if (static_cast<wxUint32>(k_high[i]) == c)
        {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}
}

wxString DecodeCp1252(const char* bytes, size_t length)
{
    wxString text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0)
            text += wxUniChar(static_cast<wxUint32>(k_high[b - 0x80]));
        else
            text += wxUniChar(static_cast<wxUint32>(b));
    }
    return text;
}

bool EncodeCp1252(const wxString& text, std::string& out, size_t* unmapped)
{
    out.clear();
    out.reserve(text.length());
    size_t index = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++index)
    {
        char byte;
        if (!EncodeChar(static_cast<wxUint32>((*it).GetValue()), byte))
        {
            if (unmapped)
                *unmapped = index;
            return false;
        }
        out += byte;
    }
    return true;
}
