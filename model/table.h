// A table of texts read from and written to ";"-separated CSV files.
#pragma once

#include <wx/grid.h>
#include <wx/string.h>

class CTable : public wxGridStringTable
{
public:
    CTable();
    ~CTable() override;

    wxString GetValue(int row, int col) override;
    bool SetValueGrow(int row, int col, const wxString& value);
    bool IsEmptyRow(int row);
    int FindRow(int col, const wxString& text);
    int FindRowNoCase(int col, const wxString& text);
    int FindColumn(int row, const wxString& text);

    bool LoadCSV(const wxString& path);
    bool ParseCSV(const wxString& text);
    bool SaveCSV(const wxString& path);

private:
    int FindDataRow(int col, const wxString& text, bool ignoreCase);
    size_t ParseField(const wxString& text, size_t pos, wxString& value) const;
    size_t ParseQuotedField(const wxString& text, size_t pos, wxString& value) const;
};
