#include "model/table.h"

#include "model/csvwriter.h"
#include "model/utils.h"

#include <wx/filename.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>

namespace
{
// Cells address the text with 32-bit offsets.
const size_t k_maxText = UINT32_MAX;
// Rows and columns are counted in ints.
const size_t k_maxIndex = INT_MAX - 1;
// Unused characters the buffer may carry before it is packed again.
const size_t k_slack = 65536;
}

CTable::CTable() = default;

CTable::~CTable() = default;

int CTable::GetNumberRows()
{
    return static_cast<int>(m_rows.size());
}

int CTable::GetNumberCols()
{
    return static_cast<int>(m_cols);
}

const CTable::Cell* CTable::Find(int row, int col) const
{
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= m_rows.size())
        return nullptr;
    const std::vector<Cell>& cells = m_rows[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < cells.size() ? &cells[static_cast<size_t>(col)] : nullptr;
}

wxString CTable::Text(const Cell& cell) const
{
    return cell.length ? wxString(m_text.data() + cell.begin, cell.length) : wxString();
}

wxString CTable::GetValue(int row, int col)
{
    const Cell* cell = Find(row, col);
    return cell ? Text(*cell) : wxString();
}

void CTable::GetValue(int row, int col, wxString& value) const
{
    const Cell* cell = Find(row, col);
    if (cell && cell->length)
        value.assign(m_text.data() + cell->begin, cell->length);
    else
        value.clear();
}

void CTable::SetValue(int row, int col, const wxString& value)
{
    if (row >= 0 && col >= 0 && static_cast<size_t>(row) < m_rows.size() && static_cast<size_t>(col) < m_cols)
        SetValueGrow(row, col, value);
}

bool CTable::IsEmptyCell(int row, int col)
{
    const Cell* cell = Find(row, col);
    return !cell || cell->length == 0;
}

void CTable::Clear()
{
    for (std::vector<Cell>& cells : m_rows)
        std::vector<Cell>().swap(cells);
    m_text.clear();
    m_live = 0;
}

void CTable::Reset()
{
    std::vector<std::vector<Cell>>().swap(m_rows);
    std::wstring().swap(m_text);
    m_cols = 0;
    m_live = 0;
}

bool CTable::InsertRows(size_t pos, size_t count)
{
    if (pos > m_rows.size() || count > k_maxIndex + 1 - m_rows.size())
        return false;
    try
    {
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(pos), count, std::vector<Cell>());
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool CTable::AppendRows(size_t count)
{
    return InsertRows(m_rows.size(), count);
}

// As the grid's string table does: the rows from `pos` on, `count` of them at most; the columns stay.
bool CTable::DeleteRows(size_t pos, size_t count)
{
    if (pos >= m_rows.size())
        return false;
    const auto first = m_rows.begin() + static_cast<std::ptrdiff_t>(pos);
    const auto last = first + static_cast<std::ptrdiff_t>(std::min(count, m_rows.size() - pos));
    for (auto row = first; row != last; ++row)
    {
        for (const Cell& cell : *row)
            m_live -= cell.length;
    }
    m_rows.erase(first, last);
    return true;
}

bool CTable::InsertCols(size_t pos, size_t count)
{
    if (pos > m_cols || count > k_maxIndex + 1 - m_cols)
        return false;
    try
    {
        for (std::vector<Cell>& cells : m_rows)
        {
            if (pos < cells.size())
                cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(pos), count, Cell());
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    m_cols += count;
    return true;
}

bool CTable::AppendCols(size_t count)
{
    return InsertCols(m_cols, count);
}

bool CTable::DeleteCols(size_t pos, size_t count)
{
    if (pos >= m_cols)
        return false;
    count = std::min(count, m_cols - pos);
    for (std::vector<Cell>& cells : m_rows)
    {
        if (pos >= cells.size())
            continue;
        const auto first = cells.begin() + static_cast<std::ptrdiff_t>(pos);
        const auto last = first + static_cast<std::ptrdiff_t>(std::min(count, cells.size() - pos));
        for (auto cell = first; cell != last; ++cell)
            m_live -= cell->length;
        cells.erase(first, last);
    }
    m_cols -= count;
    return true;
}

bool CTable::Store(size_t row, size_t col, Cell cell)
{
    if (row > k_maxIndex || col > k_maxIndex)
        return false;
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    std::vector<Cell>& cells = m_rows[row];
    if (col >= cells.size())
        cells.resize(col + 1);
    m_live = m_live - cells[col].length + cell.length;
    cells[col] = cell;
    m_cols = std::max(m_cols, col + 1);
    return true;
}

bool CTable::SetValueGrow(int row, int col, const wxString& value)
{
    if (row < 0 || col < 0)
        return false;
    const size_t length = value.length();
    try
    {
        Cell cell;
        cell.length = static_cast<uint32_t>(length);
        // A text no longer than the cell's own takes its place; a longer one goes to the end.
        const Cell* old = Find(row, col);
        if (old && length <= old->length)
            cell.begin = old->begin;
        else
        {
            if (length > k_maxText - m_text.size())
                return false;
            cell.begin = static_cast<uint32_t>(m_text.size());
            m_text.resize(m_text.size() + length);
        }
        if (!Store(static_cast<size_t>(row), static_cast<size_t>(col), cell))
            return false;
        std::copy(value.wx_str(), value.wx_str() + length, &m_text[0] + cell.begin);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (m_text.size() > 2 * m_live + k_slack)
        Compact();
    return true;
}

void CTable::Compact()
{
    std::wstring packed;
    try
    {
        packed.reserve(m_live);
    }
    catch (const std::bad_alloc&)
    {
        return; // the table stays as it is, only larger
    }
    for (std::vector<Cell>& cells : m_rows)
    {
        for (Cell& cell : cells)
        {
            const uint32_t begin = static_cast<uint32_t>(packed.size());
            packed.append(m_text, cell.begin, cell.length);
            cell.begin = cell.length ? begin : 0;
        }
    }
    m_text.swap(packed);
}

bool CTable::IsEmptyRow(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return true;
    const std::vector<Cell>& cells = m_rows[static_cast<size_t>(row)];
    return std::all_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.length == 0; });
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
    if (col < 0 || static_cast<size_t>(col) >= m_cols)
        return -1;
    const size_t length = text.length();
    const int rows = GetNumberRows();
    for (int row = 1; row < rows; ++row)
    {
        const Cell* cell = Find(row, col);
        const size_t cellLength = cell ? cell->length : 0;
        // Letters compared without case keep their count.
        if (cellLength != length)
            continue;
        if (length == 0)
            return row;
        if (ignoreCase ? Text(*cell).CmpNoCase(text) == 0
                       : std::wmemcmp(m_text.data() + cell->begin, text.wx_str(), length) == 0)
            return row;
    }
    return -1;
}

int CTable::FindColumn(int row, const wxString& text)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return -1;
    const std::vector<Cell>& cells = m_rows[static_cast<size_t>(row)];
    const size_t length = text.length();
    for (size_t col = 0; col < cells.size(); ++col)
    {
        // Letters compared without case keep their count.
        if (cells[col].length == length && (length == 0 || Text(cells[col]).CmpNoCase(text) == 0))
            return static_cast<int>(col);
    }
    // The cells beyond the row's end are empty.
    return length == 0 && cells.size() < m_cols ? static_cast<int>(cells.size()) : -1;
}

bool CTable::LoadCSV(const wxString& path)
{
    // Refused before a byte is read: its characters could not be addressed.
    const wxULongLong size = wxFileName::GetSize(path);
    if (size != wxInvalidSize && size.GetValue() > k_maxText)
        return false;
    std::wstring text;
    if (!ReadTextFile(text, path))
        return false;
    Clear();
    m_text.swap(text);
    return Parse();
}

bool CTable::ParseCSV(const wxString& text)
{
    Clear();
    try
    {
        m_text.assign(text.wx_str(), text.length());
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        return false;
    }
    return Parse();
}

// Takes the text apart in place: a field's value never needs more room than the field itself.
bool CTable::Parse()
{
    m_unclosedQuote = false;
    if (m_text.size() > k_maxText)
    {
        Reset();
        return false;
    }
    try
    {
        // NUL characters are read as if they were not there.
        if (m_text.find(L'\0') != std::wstring::npos)
            m_text.erase(std::remove(m_text.begin(), m_text.end(), L'\0'), m_text.end());
        const wchar_t* chars = m_text.data();
        const size_t length = m_text.size();
        size_t pos = 0;
        size_t row = 0;
        size_t col = 0;
        while (pos < length)
        {
            const wchar_t c = chars[pos];
            if (c == '\r' || c == '\n')
            {
                // Only CR LF is one break; LF LF, CR CR and LF CR are two.
                ++row;
                col = 0;
                ++pos;
                if (c == '\r' && pos < length && chars[pos] == '\n')
                    ++pos;
            }
            else if (c == ';')
            {
                ++col;
                ++pos;
            }
            else
            {
                Cell cell;
                pos = c == '"' ? ParseQuotedField(pos, cell) : ParseField(pos, cell);
                if (!Store(row, col, cell))
                {
                    Reset();
                    return false;
                }
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        return false;
    }
    if (m_text.size() > 2 * m_live + k_slack)
        Compact();
    return !m_unclosedQuote;
}

size_t CTable::ParseField(size_t pos, Cell& cell) const
{
    const wchar_t* chars = m_text.data();
    const size_t length = m_text.size();
    size_t end = pos;
    while (end < length && chars[end] != ';' && chars[end] != '\r' && chars[end] != '\n')
        ++end;
    cell.begin = static_cast<uint32_t>(pos);
    cell.length = static_cast<uint32_t>(end - pos);
    return end;
}

// The value is written over the field from its opening quote on.
size_t CTable::ParseQuotedField(size_t pos, Cell& cell)
{
    wchar_t* chars = &m_text[0];
    const size_t length = m_text.size();
    size_t out = pos;
    size_t in = pos + 1;
    for (;;)
    {
        size_t quote = in;
        while (quote < length && chars[quote] != '"')
            ++quote;
        std::copy(chars + in, chars + quote, chars + out);
        out += quote - in;
        if (quote == length)
        {
            // Never closed: the rest of the text, and the parse reports it.
            m_unclosedQuote = true;
            in = length;
            break;
        }
        if (quote + 1 < length && chars[quote + 1] == '"')
        {
            chars[out++] = '"';
            in = quote + 2;
            continue;
        }
        // Text after the closing quote belongs to the same cell: "B"y reads By.
        in = quote + 1;
        size_t end = in;
        while (end < length && chars[end] != ';' && chars[end] != '\r' && chars[end] != '\n')
            ++end;
        std::copy(chars + in, chars + end, chars + out);
        out += end - in;
        in = end;
        break;
    }
    cell.begin = static_cast<uint32_t>(pos);
    cell.length = static_cast<uint32_t>(out - pos);
    return in;
}

bool CTable::SaveCSV(const wxString& path)
{
    return WriteCsvFile(path, [this](CCsvWriter& out) {
        for (const std::vector<Cell>& cells : m_rows)
        {
            const bool empty =
                std::all_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.length == 0; });
            for (size_t col = 0; !empty && col < m_cols; ++col)
            {
                const Cell cell = col < cells.size() ? cells[col] : Cell();
                out.Cell(m_text.data() + cell.begin, cell.length);
            }
            out.EndRow();
        }
    });
}
