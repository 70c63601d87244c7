#include "planning/maniplogic.h"

#include "model/utils.h"
#include "ui/pagestatus.h"

#include <algorithm>
#include <numeric>

namespace
{
int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

const wxString& GetArticleTextField(const CArticle& article, int column)
{
    switch (column)
    {
    case MANIP_ARTICLE_COLUMN_UNIT:
        return article.unit;
    case MANIP_ARTICLE_COLUMN_TYPE:
        return article.type;
    case MANIP_ARTICLE_COLUMN_RECIPIENT:
        return article.recipient;
    default:
        return article.name;
    }
}
}

CManipRow::CManipRow(const CManip& values, CManip* manip)
    : manip(manip), name(values.name), level(values.level), date(values.date), userName(values.userName)
{
}

wxString GetManipCellText(const CManipRow& row, int column)
{
    switch (column)
    {
    case MANIP_COLUMN_NAME:
        return row.name;
    case MANIP_COLUMN_LEVEL:
        return row.level;
    case MANIP_COLUMN_DATE:
        return DateToString(row.date);
    case MANIP_COLUMN_USER:
        return row.userName;
    default:
        return wxString();
    }
}

wxString GetManipCellText(const CManip& manip, int column)
{
    return GetManipCellText(CManipRow(manip), column);
}

wxString GetManipArticleCellText(const CArticle& article, int column)
{
    switch (column)
    {
    case MANIP_ARTICLE_COLUMN_NAME:
    case MANIP_ARTICLE_COLUMN_UNIT:
    case MANIP_ARTICLE_COLUMN_TYPE:
    case MANIP_ARTICLE_COLUMN_RECIPIENT:
        return GetArticleTextField(article, column);
    case MANIP_ARTICLE_COLUMN_QUANTITY:
        return DoubleToString(article.quantity);
    default:
        return wxString();
    }
}

int CompareManipNames(const wxString& a, const wxString& b)
{
    return Sign(a.CmpNoCase(b));
}

int CompareManips(const CManipRow& a, const CManipRow& b, int column, int direction)
{
    int result = 0;
    switch (column)
    {
    case MANIP_COLUMN_NAME:
        result = CompareManipNames(a.name, b.name);
        break;
    case MANIP_COLUMN_LEVEL:
        result = CompareManipNames(a.level, b.level);
        break;
    case MANIP_COLUMN_DATE:
        result = CompareDatesStrict(a.date, b.date);
        break;
    case MANIP_COLUMN_USER:
        result = CompareManipNames(a.userName, b.userName);
        break;
    default:
        break;
    }
    if (result != 0)
        return direction < 0 ? -result : result;
    return CompareManipNames(a.name, b.name);
}

void SortManipRows(std::vector<CManipRow>& rows, int column, int direction)
{
    std::stable_sort(rows.begin(), rows.end(), [column, direction](const CManipRow& a, const CManipRow& b) {
        return CompareManips(a, b, column, direction) < 0;
    });
}

std::vector<CManipRow> MakeNameOrderedManipRows(const CManipArray& manips)
{
    std::vector<CManipRow> rows;
    rows.reserve(manips.size());
    for (CManip* manip : manips)
        if (manip)
            rows.emplace_back(*manip, manip);
    SortManipRows(rows, MANIP_COLUMN_NAME, 1);
    return rows;
}

size_t FindManipInsertPosition(const std::vector<CManipRow>& rows, const wxString& name)
{
    const auto place = std::upper_bound(rows.begin(), rows.end(), name, [](const wxString& text, const CManipRow& row) {
        return CompareManipNames(text, row.name) < 0;
    });
    return static_cast<size_t>(place - rows.begin());
}

void SortManipArticleRows(CManipArticleRows& rows, int column, int direction)
{
    const int sign = direction < 0 ? -1 : 1;
    std::vector<int> quantityRanks;
    if (column == MANIP_ARTICLE_COLUMN_QUANTITY)
    {
        std::vector<double> quantities;
        quantities.reserve(rows.size());
        for (const CArticle* article : rows)
            quantities.push_back(article->quantity);
        quantityRanks = ToleranceRanks(quantities);
    }
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        const CArticle& a = *rows[i];
        const CArticle& b = *rows[j];
        int result = 0;
        if (column == MANIP_ARTICLE_COLUMN_QUANTITY)
            result = Sign(quantityRanks[i] - quantityRanks[j]);
        else if (column > MANIP_ARTICLE_COLUMN_NAME && column < MANIP_ARTICLE_COLUMN_TOTAL_COUNT)
            result = CompareManipNames(GetArticleTextField(a, column), GetArticleTextField(b, column));
        else if (column == MANIP_ARTICLE_COLUMN_NAME)
            result = CompareManipNames(a.name, b.name);
        if (result != 0)
            return result * sign < 0;
        return CompareManipNames(a.name, b.name) < 0;
    });
    CManipArticleRows sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(rows[i]);
    rows = std::move(sorted);
}

wxString GetManipCountText(size_t count)
{
    return CountStatus(static_cast<int>(count), "manipulation", "manipulations");
}

CCommandState GetManipCommandState(size_t manipCount, int selectedCount)
{
    CCommandState state;
    state.add = true;
    state.remove = selectedCount >= 1;
    state.status = GetManipCountText(manipCount);
    return state;
}
