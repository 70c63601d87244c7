#include "model/csvwriter.h"

#include "model/numbers.h"
#include "platform/cp1252.h"
#include "platform/safefile.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>

namespace
{
// At most four bytes a character (UTF-8), two for a doubled quote.
const size_t k_bytesPerChar = 4;
const size_t k_buffer = 65536;
// Characters encoded at a time: their bytes always fit the buffer.
const size_t k_chunk = k_buffer / k_bytesPerChar / 2;

bool NeedsQuotes(const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t c = text[i];
        if (c == ';' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

// A reader takes these first bytes for a byte-order mark.
bool StartsWithMark(const char* head, size_t length)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(head);
    if (length >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
        return true;
    return length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
}
}

CCsvWriter::CCsvWriter(CSafeFileWriter& file, EEncoding encoding)
    : m_file(file), m_encoding(encoding), m_buffer(new char[k_buffer])
{
    // A separator that is not one ASCII character goes the slow way.
    const char* point = std::localeconv()->decimal_point;
    m_decimalPoint = point && point[0] > 0 && point[0] < 0x7F && point[1] == 0 ? point[0] : 0;
    if (m_encoding == EEncoding::Utf8)
    {
        std::memcpy(m_buffer.get(), "\xEF\xBB\xBF", 3);
        m_used = 3;
    }
}

void CCsvWriter::Cell(const wchar_t* text, size_t length)
{
    if (m_result != EResult::Written)
        return;
    Separate();
    const bool quoted = NeedsQuotes(text, length);
    if (quoted)
        Put('"');
    for (size_t start = 0; start < length && m_result == EResult::Written; start += k_chunk)
        Encode(text + start, std::min(k_chunk, length - start), quoted);
    if (quoted)
        Put('"');
}

void CCsvWriter::Cell(int value)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    wchar_t text[16];
    const size_t length = static_cast<size_t>(end.ptr - digits);
    std::copy(digits, end.ptr, text);
    Cell(text, length);
}

void CCsvWriter::Price(double value)
{
    char digits[400];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    if (end.ec != std::errc() || m_decimalPoint == 0)
    {
        Cell(PriceToString(true, value));
        return;
    }
    wchar_t text[sizeof digits + 2];
    size_t length = 0;
    for (const char* c = digits; c != end.ptr; ++c)
        text[length++] = *c == '.' ? static_cast<wchar_t>(m_decimalPoint) : static_cast<wchar_t>(*c);
    text[length++] = L' ';
    text[length++] = 0x20AC;
    Cell(text, length);
}

void CCsvWriter::EndRow()
{
    if (m_result != EResult::Written)
        return;
    std::memcpy(Reserve(2), "\r\n", 2);
    m_used += 2;
    m_inRow = false;
}

CCsvWriter::EResult CCsvWriter::Finish()
{
    if (m_result != EResult::Written)
        return m_result;
    Flush();
    if (m_result != EResult::Written)
        return m_result;
    // Bytes that read back as another text are written as UTF-8 instead.
    if (m_encoding == EEncoding::Cp1252 &&
        ((m_nonAscii && m_utf8.IsComplete()) || StartsWithMark(m_head, m_headLength)))
        return EResult::NeedsUtf8;
    return EResult::Written;
}

char* CCsvWriter::Reserve(size_t count)
{
    if (m_used + count > k_buffer)
        Flush();
    return m_buffer.get() + m_used;
}

void CCsvWriter::Put(char byte)
{
    *Reserve(1) = byte;
    ++m_used;
}

void CCsvWriter::Flush()
{
    if (m_encoding == EEncoding::Cp1252)
    {
        if (m_headLength == 0)
        {
            m_headLength = std::min<size_t>(m_used, sizeof m_head);
            std::memcpy(m_head, m_buffer.get(), m_headLength);
        }
        for (size_t i = 0; i < m_used && m_utf8.IsValid(); ++i)
        {
            const unsigned char byte = static_cast<unsigned char>(m_buffer[i]);
            m_nonAscii = m_nonAscii || byte >= 0x80;
            m_utf8.Add(byte);
        }
    }
    if (!m_file.Write(m_buffer.get(), m_used))
        m_result = EResult::Failed;
    m_used = 0;
}

void CCsvWriter::Separate()
{
    if (m_inRow)
        Put(';');
    m_inRow = true;
}

void CCsvWriter::Encode(const wchar_t* text, size_t length, bool quoted)
{
    char* const begin = Reserve(k_bytesPerChar * length);
    char* out = begin;
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 c = static_cast<wxUint32>(text[i]);
        if (c < 0x80)
        {
            if (c == 0)
                continue;
            if (c == '"' && quoted)
                *out++ = '"';
            *out++ = static_cast<char>(c);
            continue;
        }
        if (m_encoding == EEncoding::Cp1252)
        {
            const int byte = Cp1252Byte(c);
            if (byte < 0)
            {
                m_result = EResult::NeedsUtf8;
                return;
            }
            *out++ = static_cast<char>(byte);
            continue;
        }
        const size_t count = EncodeUtf8(c, out);
        if (count == 0)
        {
            m_result = EResult::Failed;
            return;
        }
        out += count;
    }
    m_used += static_cast<size_t>(out - begin);
}

bool WriteCsvFile(const wxString& path, const std::function<void(CCsvWriter&)>& rows)
{
    for (const CCsvWriter::EEncoding encoding : {CCsvWriter::EEncoding::Cp1252, CCsvWriter::EEncoding::Utf8})
    {
        // A writer left without a commit removes what it wrote: the target stays as it was.
        CSafeFileWriter file(path);
        if (!file.IsOk())
            return false;
        CCsvWriter out(file, encoding);
        rows(out);
        switch (out.Finish())
        {
        case CCsvWriter::EResult::Written:
            return file.Commit();
        case CCsvWriter::EResult::Failed:
            return false;
        case CCsvWriter::EResult::NeedsUtf8:
            break;
        }
    }
    return false;
}
