// Report list of articles drawn on demand from an array of article pointers, so that tens of thousands
// of rows fill and sort at once. Rows keep their colours by their index (stripes) and their article
// (red under its threshold), and the selection follows the articles when the rows move.
#pragma once

#include "stock/stocklogic.h"

#include <wx/listctrl.h>

class CArticleListCtrl : public wxListCtrl
{
public:
    using CellTextFunction = wxString (*)(const CArticle& article, int column);
    using AlertFunction = bool (*)(const CArticle& article);

    // alert: rows for which it is true are red, the others black; without it rows keep the default colour.
    CArticleListCtrl(wxWindow* parent, wxWindowID id, CellTextFunction cellText, AlertFunction alert);

    const CArticleRows& GetRows() const { return rows; }
    CArticle* GetArticle(long row) const;
    long FindRow(const CArticle* article) const;

    // Replaces every row; nothing stays selected.
    void SetRows(CArticleRows newRows);
    // Inserts a row at a place (clamped to the rows); the selected articles stay selected.
    long InsertRow(CArticle* article, size_t position);
    // Reorders the rows; the selected and focused articles stay so. Selection events are not sent.
    void SortRows(int column, int direction, void (*sort)(CArticleRows& rows, int column, int direction));
    // Takes out the rows of these articles; nothing stays selected.
    void RemoveRows(const CArticleRows& articles);

    CArticleRows GetSelectedArticles() const;
    // The article of the one selected row, or null when none or several are selected.
    CArticle* GetSingleSelectedArticle() const;
    // Drops the selection without sending selection events.
    void ClearSelection();

    wxString GetCellText(long row, long column) const { return OnGetItemText(row, column); }
    const wxItemAttr* GetRowAttr(long row) const { return OnGetItemAttr(row); }

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

    void OnSelectionEvent(wxListEvent& event);

private:
    void Select(const CArticleRows& articles, const CArticle* focused);

    CArticleRows rows;
    CellTextFunction cellText;
    AlertFunction alert;
    // Even and odd rows, each black and red.
    mutable wxItemAttr attributes[4];
    bool quiet = false;

    wxDECLARE_EVENT_TABLE();
};
