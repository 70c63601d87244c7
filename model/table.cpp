#include "model/table.h"

#include "model/utils.h"
#include "platform/cp1252.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <climits>
#include <string>

namespace
{
bool NeedsQuotes(const wxString& cell)
{
    return cell.find_first_of(wxS("\r\n;\"")) != wxString::npos;
}

size_t WrittenLength(const wxString& cell)
{
    if (!NeedsQuotes(cell))
        return cell.length();
    return cell.length() + 2 + static_cast<size_t>(std::count(cell.begin(), cell.end(), '"'));
}

void AppendCell(wxString& out, const wxString& cell)
{
    if (!NeedsQuotes(cell))
    {
        out += cell;
        return;
    }
    wxString doubled(cell);
    doubled.Replace(wxS("\""), wxS("\"\""));
    out += '"';
    out += doubled;
    out += '"';
}

// Surrogates and values beyond U+10FFFF have no UTF-8 form that a reader would take back.
bool IsScalarText(const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return false;
    }
    return true;
}

// For texts that Windows-1252 cannot hold: UTF-8 with its mark, so that spreadsheet programs
// and our own reader recognise it. Converted before the file is opened, so a failure leaves
// an existing file as it was.
bool WriteTextFileUtf8(const wxString& path, const wxString& text)
{
    wxLogNull noLog;
    if (!IsScalarText(text))
        return false;
    wxMBConvStrictUTF8 utf8;
    const wxWCharBuffer wide = text.wc_str();
    const size_t length = utf8.FromWChar(nullptr, 0, wide.data(), text.length());
    if (length == wxCONV_FAILED)
        return false;
    std::string bytes("\xEF\xBB\xBF");
    bytes.resize(3 + length);
    if (length > 0 && utf8.FromWChar(&bytes[3], length, wide.data(), text.length()) == wxCONV_FAILED)
        return false;

    wxFFile file;
    if (!file.Open(path, "wb"))
        return false;
    const bool written = file.Write(bytes.data(), bytes.size()) == bytes.size();
    const bool flushed = file.Flush();
    const bool closed = file.Close();
    return written && flushed && closed;
}
}

CTable::CTable() = default;

CTable::~CTable() = default;

wxString CTable::GetValue(int row, int col)
{
    if (row < 0 || col < 0 || row >= GetNumberRows() || col >= GetNumberCols())
        return wxString();
    return wxGridStringTable::GetValue(row, col);
}

bool CTable::SetValueGrow(int row, int col, const wxString& value)
{
    if (row < 0 || col < 0 || row == INT_MAX || col == INT_MAX)
        return false;
    const int rows = GetNumberRows();
    if (row >= rows && !AppendRows(static_cast<size_t>(row + 1 - rows)))
        return false;
    const int cols = GetNumberCols();
    if (col >= cols && !AppendCols(static_cast<size_t>(col + 1 - cols)))
        return false;
    SetValue(row, col, value);
    return true;
}

bool CTable::IsEmptyRow(int row)
{
    if (row < 0 || row >= GetNumberRows())
        return true;
    const int cols = GetNumberCols();
    for (int col = 0; col < cols; ++col)
    {
        if (!wxGridStringTable::GetValue(row, col).empty())
            return false;
    }
    return true;
}

int CTable::FindRow(int col, const wxString& text)
{
    return FindDataRow(col, text, false);
}

int CTable::FindRowNoCase(int col, const wxString& text)
{
    return FindDataRow(col, text, true);
}

// Row 0 holds the headers and is never a match.
int CTable::FindDataRow(int col, const wxString& text, bool ignoreCase)
{
    if (col < 0 || col >= GetNumberCols())
        return -1;
    const int rows = GetNumberRows();
    for (int row = 1; row < rows; ++row)
    {
        const wxString cell = wxGridStringTable::GetValue(row, col);
        if (ignoreCase ? cell.CmpNoCase(text) == 0 : cell == text)
            return row;
    }
    return -1;
}

int CTable::FindColumn(int row, const wxString& text)
{
    if (row < 0 || row >= GetNumberRows())
        return -1;
    const int cols = GetNumberCols();
    for (int col = 0; col < cols; ++col)
    {
        if (wxGridStringTable::GetValue(row, col).CmpNoCase(text) == 0)
            return col;
    }
    return -1;
}

bool CTable::LoadCSV(const wxString& path)
{
    wxString text;
    if (!ReadTextFile(text, path))
        return false;
    return ParseCSV(text);
}

bool CTable::ParseCSV(const wxString& text)
{
    Clear();
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    size_t pos = 0;
    int row = 0;
    int col = 0;
    wxString value;
    while (pos < length)
    {
        const wxStringCharType c = chars[pos];
        if (c == '\r' || c == '\n')
        {
            ++row;
            col = 0;
            ++pos;
            if (pos < length && chars[pos] == '\n')
                ++pos;
        }
        else if (c == ';')
        {
            ++col;
            ++pos;
        }
        else
        {
            // Text after a closing quote is read as an unquoted field of the same cell.
            pos = c == '"' ? ParseQuotedField(text, pos, value) : ParseField(text, pos, value);
            if (!SetValueGrow(row, col, value))
                break;
        }
    }
    return true;
}

size_t CTable::ParseField(const wxString& text, size_t pos, wxString& value) const
{
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    size_t end = pos;
    while (end < length && chars[end] != ';' && chars[end] != '\r' && chars[end] != '\n')
        ++end;
    value.assign(chars + pos, end - pos);
    return end;
}

size_t CTable::ParseQuotedField(const wxString& text, size_t pos, wxString& value) const
{
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    value.clear();
    size_t start = pos + 1;
    size_t i = start;
    while (i < length)
    {
        if (chars[i] != '"')
        {
            ++i;
            continue;
        }
        if (i + 1 < length && chars[i + 1] == '"')
        {
            // Keep one quote of the pair.
            value.append(chars + start, i + 1 - start);
            i += 2;
            start = i;
            continue;
        }
        value.append(chars + start, i - start);
        return i + 1;
    }
    // Never closed: the field is empty.
    value.clear();
    return length;
}

bool CTable::SaveCSV(const wxString& path)
{
    const int rows = GetNumberRows();
    const int cols = GetNumberCols();
    // Sized first: a text of many megabytes that doubles as it grows costs more than this pass.
    size_t length = 0;
    for (int row = 0; row < rows; ++row)
    {
        for (int col = 0; col < cols; ++col)
            length += WrittenLength(wxGridStringTable::GetValue(row, col)) + 1;
        length += 2;
    }
    wxString out;
    out.reserve(length);
    for (int row = 0; row < rows; ++row)
    {
        if (!IsEmptyRow(row))
        {
            for (int col = 0; col < cols; ++col)
            {
                if (col > 0)
                    out += ';';
                AppendCell(out, wxGridStringTable::GetValue(row, col));
            }
        }
        out += wxS("\r\n");
    }
    if (WriteTextFileAnsi(path, out))
        return true;
    std::string bytes;
    if (EncodeCp1252(out, bytes))
        return false; // the text converts: the file itself could not be written
    return WriteTextFileUtf8(path, out);
}
