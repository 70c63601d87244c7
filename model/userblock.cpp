#include "model/userblock.h"

#include "model/document.h"
#include "model/numbers.h"
#include "platform/utf16.h"

#include <cstdint>
#include <vector>

namespace
{
const char k_hexDigits[] = "0123456789abcdef";

int HexValue(uint16_t unit)
{
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    return -1;
}

// A group of four units read as one hexadecimal number, as the toolkit's base-16 conversion of
// the whole group reads it (blanks, a sign or a 0x prefix included).
bool ReadGroup(const uint16_t* group, uint16_t& value)
{
    unsigned number = 0;
    bool plain = true;
    for (int i = 0; i < 4 && plain; ++i)
    {
        const int digit = HexValue(group[i]);
        plain = digit >= 0;
        number = number * 16 + static_cast<unsigned>(digit);
    }
    if (plain)
    {
        value = static_cast<uint16_t>(number);
        return true;
    }
    long parsed = 0;
    if (!FromUtf16Units(group, 4).ToLong(&parsed, 16))
        return false;
    value = static_cast<uint16_t>(static_cast<unsigned long>(parsed) & 0xFFFF);
    return true;
}

void AppendHex(wxString& text, uint16_t unit)
{
    for (int shift = 12; shift >= 0; shift -= 4)
        text += k_hexDigits[(unit >> shift) & 0xF];
}
}

wxString EncodeUserText(const wxString& text)
{
    const std::vector<uint16_t> units = ToUtf16Units(text);
    wxString block;
    block.reserve(units.size() * 4 + 4);
    uint16_t sum = 0;
    for (const uint16_t unit : units)
    {
        AppendHex(block, unit);
        sum = static_cast<uint16_t>(sum + unit);
    }
    AppendHex(block, sum);
    return block;
}

wxString DecodeUserText(const wxString& block)
{
    const std::vector<uint16_t> units = ToUtf16Units(block);
    const size_t n = units.size();
    if (n == 0 || n % 4 != 0)
        return wxString();
    std::vector<uint16_t> text;
    text.reserve(n / 4);
    uint16_t sum = 0;
    for (size_t i = 0; i + 4 < n; i += 4)
    {
        uint16_t unit = 0;
        if (ReadGroup(&units[i], unit))
        {
            text.push_back(unit);
            sum = static_cast<uint16_t>(sum + unit);
        }
    }
    uint16_t checksum = 0;
    if (ReadGroup(&units[n - 4], checksum) && checksum != sum)
        return wxString();
    return FromUtf16Units(text.data(), text.size());
}

wxString EncodeUserBlock(const CUser& user)
{
    return EncodeUserText(user.name + "\n" + user.password + "\n" + IntToString(user.level) + "\n" +
                          IntToString(user.builtIn ? 1 : 0) + "\n" + IntToString(user.colour));
}

void DecodeUserBlock(const wxString& block, CUser& user)
{
    const wxString text = DecodeUserText(block);
    if (text.empty())
        return;
    // Split at every line feed, empty pieces kept.
    size_t index = 0;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find('\n', start);
        const wxString piece = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
        switch (index++)
        {
        case 0:
            user.name = piece;
            break;
        case 1:
            user.password = piece;
            break;
        case 2:
            user.level = ReadInt(piece);
            break;
        case 3:
            user.builtIn = ReadInt(piece) != 0;
            break;
        case 4:
            user.colour = ReadInt(piece);
            break;
        default:
            return;
        }
        if (end == wxString::npos)
            return;
        start = end + 1;
    }
}
