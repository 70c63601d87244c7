// A table of texts read from and written to ";"-separated CSV files.
#pragma once

#include <wx/grid.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

// Rows keep their own length: a cell beyond a row's end, or outside the table, reads as empty,
// and the column count is that of the longest row. Every cell's characters lie in one buffer
// (for a table read from a file, the file's own text taken apart in place), so a table costs
// little more than its text.
class CTable : public wxGridTableBase
{
public:
    CTable();
    ~CTable() override;

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    // The same into a text that keeps its buffer: for cells read many times and not kept.
    void GetValue(int row, int col, wxString& value) const;
    // Inside the table only; SetValueGrow grows it.
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    // Empties every cell; the row and column counts stay.
    void Clear() override;
    bool InsertRows(size_t pos = 0, size_t count = 1) override;
    bool AppendRows(size_t count = 1) override;
    bool DeleteRows(size_t pos = 0, size_t count = 1) override;
    bool InsertCols(size_t pos = 0, size_t count = 1) override;
    bool AppendCols(size_t count = 1) override;
    bool DeleteCols(size_t pos = 0, size_t count = 1) override;

    bool SetValueGrow(int row, int col, const wxString& value);
    bool IsEmptyRow(int row);
    int FindRow(int col, const wxString& text);
    int FindRowNoCase(int col, const wxString& text);
    int FindColumn(int row, const wxString& text);

    // False when the file cannot be read, when its text cannot be held (a file of 4 GiB or more
    // is refused before it is read), or when a quote is never closed: that field then holds the
    // rest of the text, and the table what came before it.
    bool LoadCSV(const wxString& path);
    // False when the text cannot be held, or when a quote is never closed.
    bool ParseCSV(const wxString& text);
    bool SaveCSV(const wxString& path);

private:
    struct Cell
    {
        uint32_t begin = 0;
        uint32_t length = 0;
    };

    const Cell* Find(int row, int col) const;
    bool Store(size_t row, size_t col, Cell cell);
    bool Parse();
    size_t ParseField(size_t pos, Cell& cell) const;
    size_t ParseQuotedField(size_t pos, Cell& cell);
    void Compact();
    void Reset();
    int FindDataRow(int col, const wxString& text, bool ignoreCase);
    wxString Text(const Cell& cell) const;

    std::wstring m_text;
    std::vector<std::vector<Cell>> m_rows;
    size_t m_cols = 0;
    // Characters that cells still use; the rest of the buffer is separators and replaced texts.
    size_t m_live = 0;
    bool m_unclosedQuote = false;
};
