#include "platform/utf8.h"

#include <cstring>

namespace
{
// For a lead byte: how many continuation bytes follow and the range of the first of them
// (the later ones are always 80 to BF). Zero continuations and a range of 0..0 for a byte that
// cannot lead.
struct Lead
{
    int continuations;
    unsigned char low;
    unsigned char high;
};

Lead LeadOf(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b == 0xE0)
        return {2, 0xA0, 0xBF};
    if (b == 0xED)
        return {2, 0x80, 0x9F}; // no surrogates
    if (b >= 0xE1 && b <= 0xEF)
        return {2, 0x80, 0xBF};
    if (b == 0xF0)
        return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {3, 0x80, 0xBF};
    if (b == 0xF4)
        return {3, 0x80, 0x8F}; // up to U+10FFFF
    return {0, 0, 0};
}
}

bool CUtf8Check::Add(unsigned char byte)
{
    if (!m_valid)
        return false;
    if (m_pending > 0)
    {
        if (byte < m_low || byte > m_high)
            return m_valid = false;
        --m_pending;
        m_low = 0x80;
        m_high = 0xBF;
        return true;
    }
    if (byte < 0x80)
        return true;
    const Lead lead = LeadOf(byte);
    if (lead.continuations == 0)
        return m_valid = false;
    m_pending = lead.continuations;
    m_low = lead.low;
    m_high = lead.high;
    return true;
}

bool CUtf8Check::AddBytes(const unsigned char* bytes, size_t length)
{
    size_t i = 0;
    while (i < length && m_valid)
    {
        // Runs of ASCII, eight bytes at a time.
        if (m_pending == 0)
        {
            while (i + 8 <= length)
            {
                uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                i += 8;
            }
            if (i == length)
                break;
        }
        Add(bytes[i++]);
    }
    return m_valid;
}

size_t DecodeUtf8(const char* bytes, size_t length, wchar_t* out)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    size_t count = 0;
    size_t i = 0;
    while (i < length)
    {
        const unsigned char first = b[i];
        if (first < 0x80)
        {
            out[count++] = static_cast<wchar_t>(first);
            ++i;
            continue;
        }
        const Lead lead = LeadOf(first);
        if (lead.continuations == 0 || length - i <= static_cast<size_t>(lead.continuations))
            return SIZE_MAX;
        if (b[i + 1] < lead.low || b[i + 1] > lead.high)
            return SIZE_MAX;
        wxUint32 c = first & (0x3F >> lead.continuations);
        for (int k = 1; k <= lead.continuations; ++k)
        {
            const unsigned char next = b[i + k];
            if ((next & 0xC0) != 0x80)
                return SIZE_MAX;
            c = (c << 6) | (next & 0x3F);
        }
        out[count++] = static_cast<wchar_t>(c);
        i += 1 + static_cast<size_t>(lead.continuations);
    }
    return count;
}

size_t EncodeUtf8(wxUint32 c, char* out)
{
    if (c < 0x80)
    {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c >= 0xD800 && c <= 0xDFFF)
        return 0;
    if (c < 0x10000)
    {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    if (c > 0x10FFFF)
        return 0;
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}
