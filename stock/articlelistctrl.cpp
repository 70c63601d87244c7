#include "stock/articlelistctrl.h"

#include "ui/drawing.h"

#include <algorithm>
#include <unordered_set>

CArticleListCtrl::CArticleListCtrl(wxWindow* parent, wxWindowID id, CellTextFunction cellText, AlertFunction alert)
    : CVirtualListCtrl(parent, id), cellText(cellText), alert(alert)
{
    for (int i = 0; i < 4; ++i)
    {
        attributes[i].SetBackgroundColour(i % 2 == 0 ? g_evenRowColour : g_oddRowColour);
        if (alert)
            attributes[i].SetTextColour(i < 2 ? wxColour(0, 0, 0) : wxColour(255, 0, 0));
    }
}

CArticleRows CArticleListCtrl::GetShownRows() const
{
    CArticleRows shown;
    shown.reserve(rows.size());
    for (const Row& row : rows)
        shown.push_back(const_cast<CArticle*>(&row.shown));
    return shown;
}

CArticle* CArticleListCtrl::GetArticle(long row) const
{
    return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[row].article : nullptr;
}

long CArticleListCtrl::FindRow(const CArticle* article) const
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [article](const Row& row) { return row.article == article; });
    return found == rows.end() ? -1 : static_cast<long>(found - rows.begin());
}

void CArticleListCtrl::SetRows(const CArticleRows& articles)
{
    ClearSelection();
    rows.clear();
    rows.reserve(articles.size());
    for (CArticle* article : articles)
        rows.emplace_back(article);
    SetItemCount(static_cast<long>(rows.size()));
    Refresh();
}

long CArticleListCtrl::InsertRow(CArticle* article, size_t position)
{
    position = std::min(position, rows.size());
    KeepSelection([&] {
        rows.emplace(rows.begin() + static_cast<long>(position), article);
        SetItemCount(static_cast<long>(rows.size()));
    });
    Refresh();
    return static_cast<long>(position);
}

void CArticleListCtrl::RefreshRow(long row)
{
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return;
    rows[row].shown = *rows[row].article;
    RefreshItem(row);
}

void CArticleListCtrl::SortRows(int column, int direction, void (*sort)(CArticleRows&, int, int))
{
    KeepSelection([&] {
        // Sort the copies, then move each row to the place of its copy (copies lie one Row apart).
        CArticleRows order = GetShownRows();
        sort(order, column, direction);
        std::vector<Row> sorted;
        sorted.reserve(rows.size());
        if (!rows.empty())
        {
            const char* first = reinterpret_cast<const char*>(&rows.front().shown);
            for (const CArticle* shown : order)
                sorted.push_back(std::move(rows[(reinterpret_cast<const char*>(shown) - first) / sizeof(Row)]));
        }
        rows = std::move(sorted);
    });
    Refresh();
}

void CArticleListCtrl::RemoveRows(const CArticleRows& articles)
{
    const std::unordered_set<const CArticle*> removed(articles.begin(), articles.end());
    ClearSelection();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const Row& row) { return removed.count(row.article) != 0; }),
               rows.end());
    SetItemCount(static_cast<long>(rows.size()));
    Refresh();
}

CArticleRows CArticleListCtrl::GetSelectedArticles() const
{
    CArticleRows selected;
    for (long row : GetSelectedRows())
        if (CArticle* article = GetArticle(row))
            selected.push_back(article);
    return selected;
}

CArticle* CArticleListCtrl::GetSingleSelectedArticle() const
{
    if (GetSelectedItemCount() != 1)
        return nullptr;
    return GetArticle(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

wxString CArticleListCtrl::OnGetItemText(long item, long column) const
{
    if (item < 0 || static_cast<size_t>(item) >= rows.size())
        return wxString();
    return cellText(rows[item].shown, static_cast<int>(column));
}

wxItemAttr* CArticleListCtrl::OnGetItemAttr(long item) const
{
    const bool valid = item >= 0 && static_cast<size_t>(item) < rows.size();
    const int red = valid && alert && alert(rows[item].shown) ? 2 : 0;
    return &attributes[red + (item % 2 == 0 ? 0 : 1)];
}
