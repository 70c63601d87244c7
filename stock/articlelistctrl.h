// Report list of articles drawn on demand, so that tens of thousands of rows fill and sort at once. Each
// row points to its article in the document and paints from its own copy of it, as a native list keeps
// its texts: the document may delete its articles (a document opened, a stock imported) before the list
// is refilled. Rows keep their colours by their index (stripes) and their article (red under its
// threshold), and the selection follows the articles when the rows move. It is styled as every list
// (SetListCtrlStyle) when it is built; its columns are made with AppendListColumn.
#pragma once

#include "stock/stocklogic.h"
#include "ui/virtuallistctrl.h"

#include <vector>

class CArticleListCtrl : public CVirtualListCtrl
{
public:
    using CellTextFunction = wxString (*)(const CArticle& article, int column);
    using AlertFunction = bool (*)(const CArticle& article);

    // alert: rows for which it is true are red, the others black; without it rows keep the default colour.
    CArticleListCtrl(wxWindow* parent, wxWindowID id, CellTextFunction cellText, AlertFunction alert);

    // The copies shown, in row order.
    CArticleRows GetShownRows() const;
    // The document's article of a row, or null.
    CArticle* GetArticle(long row) const;
    long FindRow(const CArticle* article) const;

    // Replaces every row; nothing stays selected.
    void SetRows(const CArticleRows& articles);
    // Inserts a row at a place (clamped to the rows); the selected articles stay selected.
    long InsertRow(CArticle* article, size_t position);
    // Copies the row's article again after an edit and repaints the row.
    void RefreshRow(long row);
    // Reorders the rows; the selected and focused articles stay so. Selection events are not sent.
    void SortRows(int column, int direction, void (*sort)(CArticleRows& rows, int column, int direction));
    // Takes out the rows of these articles; nothing stays selected.
    void RemoveRows(const CArticleRows& articles);

    CArticleRows GetSelectedArticles() const;
    // The article of the one selected row, or null when none or several are selected.
    CArticle* GetSingleSelectedArticle() const;

    wxString GetCellText(long row, long column) const { return OnGetItemText(row, column); }
    const wxItemAttr* GetRowAttr(long row) const { return OnGetItemAttr(row); }

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;
    const void* GetRowRecord(long row) const override { return GetArticle(row); }

private:
    struct Row
    {
        explicit Row(CArticle* article) : article(article), shown(*article) {}

        CArticle* article;
        CArticle shown;
    };

    std::vector<Row> rows;
    CellTextFunction cellText;
    AlertFunction alert;
    // Even and odd rows, each black and red.
    mutable wxItemAttr attributes[4];
};
