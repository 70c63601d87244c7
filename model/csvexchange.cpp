// The stock and basket as CSV files that a spreadsheet program can open.
#include "model/csvwriter.h"
#include "model/daytexts.h"
#include "model/document.h"
#include "model/table.h"
#include "model/utils.h"
#include "platform/busycursor.h"

#include <wx/hashmap.h>
#include <wx/log.h>

#include <cmath>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace
{
// How a column's cell is written and read back.
enum class EFormat
{
    Text,  // as it stands
    Int,   // "%d", leading integer
    Price, // "%.2f €", leading number
    Day    // the locale's short date or "-"
};

// A column of the stock and basket files: its header in row 0 and the field of the article.
struct CColumn
{
    CColumn(const wxStringCharType* title, wxString CArticle::*field) : header(title), format(EFormat::Text), text(field) {}
    CColumn(const wxStringCharType* title, int CArticle::*field) : header(title), format(EFormat::Int), integer(field) {}
    CColumn(const wxStringCharType* title, double CArticle::*field) : header(title), format(EFormat::Price), number(field) {}
    CColumn(const wxStringCharType* title, wxDateTime CArticle::*field) : header(title), format(EFormat::Day), date(field) {}

    const wxStringCharType* header;
    EFormat format;
    wxString CArticle::*text = nullptr;
    int CArticle::*integer = nullptr;
    double CArticle::*number = nullptr;
    wxDateTime CArticle::*date = nullptr;
};

// In file order; the import finds them by header, in any order.
const CColumn k_stockColumns[] = {
    {wxS("Nom"), &CArticle::name},
    {wxS("Quantité"), &CArticle::count},
    {wxS("Seuil"), &CArticle::threshold},
    {wxS("Fournisseur"), &CArticle::provider},
    {wxS("Référence"), &CArticle::reference},
    {wxS("Prix unitaire"), &CArticle::price},
    {wxS("Type"), &CArticle::type},
    {wxS("Lieu de stockage"), &CArticle::location},
    {wxS("Commentaire"), &CArticle::comment},
    {wxS("Modifié le"), static_cast<wxDateTime CArticle::*>(&CArticle::date)},
    {wxS("Modifié par"), static_cast<wxString CArticle::*>(&CArticle::userName)},
};

const CColumn k_basketColumns[] = {
    k_stockColumns[0],
    k_stockColumns[1],
    k_stockColumns[3],
    k_stockColumns[4],
    k_stockColumns[5],
    {wxS("Montant total"), &CArticle::total},
    k_stockColumns[9],
    k_stockColumns[10],
};
const int k_basketPrice = 4;
const int k_basketTotal = 5;

template <size_t N>
void WriteHeader(CCsvWriter& out, const CColumn (&columns)[N])
{
    for (const CColumn& column : columns)
        out.Cell(wxString(column.header));
    out.EndRow();
}

template <size_t N>
void WriteArticle(CCsvWriter& out, const CColumn (&columns)[N], const CArticle& article, CDayTexts& days)
{
    for (const CColumn& column : columns)
    {
        switch (column.format)
        {
        case EFormat::Text:
            out.Cell(article.*column.text);
            break;
        case EFormat::Int:
            out.Cell(article.*column.integer);
            break;
        case EFormat::Price:
            out.Price(article.*column.number);
            break;
        case EFormat::Day:
            out.Cell(days.Get(article.*column.date));
            break;
        }
    }
    out.EndRow();
}

// Reading a date text costs far more than a look-up, and a stock holds few distinct dates.
class CDateReader
{
public:
    wxDateTime Read(const wxString& text)
    {
        auto known = m_dates.find(text);
        if (known == m_dates.end())
            known = m_dates.emplace(text, StringToDate(text)).first;
        return known->second;
    }

private:
    std::unordered_map<wxString, wxDateTime, wxStringHash, wxStringEqual> m_dates;
};

// A number out of range reads as the field's default, like an unreadable one.
double ReadPrice(const wxString& text)
{
    const double value = ReadDouble(text);
    return std::isfinite(value) ? value : 0;
}
}

bool CDocument::ImportStock(const wxString& path)
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    CTable table;
    if (!table.LoadCSV(path))
        return false;

    const size_t columnCount = sizeof k_stockColumns / sizeof k_stockColumns[0];
    int columns[columnCount];
    bool anyColumn = false;
    for (size_t col = 0; col < columnCount; ++col)
    {
        columns[col] = table.FindColumn(0, k_stockColumns[col].header);
        anyColumn = anyColumn || columns[col] >= 0;
    }
    // An empty file, or one whose first row names none of the columns, holds no stock.
    if (!anyColumn)
        return false;

    // The new stock is built whole before the old one goes.
    CArticleArray imported;
    std::vector<std::unique_ptr<CArticle>> articles;
    try
    {
        // Built once and copied: the defaults, today's date and the current user's name cost a
        // clock and time-zone look-up per article otherwise. The texts that the file gives
        // start empty, so that copying costs nothing for them.
        CArticle fresh;
        fresh.date = wxDateTime(); // a missing date column, like an empty cell or "-", leaves it unset
        for (size_t col = 0; col < columnCount; ++col)
        {
            if (columns[col] >= 0 && k_stockColumns[col].format == EFormat::Text)
                (fresh.*k_stockColumns[col].text).clear();
        }
        CDateReader dates;
        wxString number; // one buffer for the cells that are read, not kept
        const int rows = table.GetNumberRows();
        articles.reserve(rows > 0 ? static_cast<size_t>(rows - 1) : 0);
        for (int row = 1; row < rows; ++row)
        {
            if (table.IsEmptyRow(row))
                continue;
            articles.push_back(std::make_unique<CArticle>(fresh));
            CArticle& article = *articles.back();
            for (size_t col = 0; col < columnCount; ++col)
            {
                if (columns[col] < 0)
                    continue;
                const CColumn& column = k_stockColumns[col];
                if (column.format == EFormat::Text)
                {
                    wxString cell = table.GetValue(row, columns[col]);
                    (article.*column.text).swap(cell);
                    continue;
                }
                table.GetValue(row, columns[col], number);
                switch (column.format)
                {
                case EFormat::Text:
                    break;
                case EFormat::Int:
                    article.*column.integer = ReadInt(number);
                    break;
                case EFormat::Price:
                    article.*column.number = ReadPrice(number);
                    break;
                case EFormat::Day:
                    article.*column.date = dates.Read(number);
                    break;
                }
            }
        }
        imported.Alloc(articles.size());
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (std::unique_ptr<CArticle>& article : articles)
        imported.Add(article.release());
    ClearStock();
    stock.swap(imported);
    modified = true;
    return true;
}

bool CDocument::ExportStock(const wxString& path) const
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    return WriteCsvFile(path, [this](CCsvWriter& out) {
        CDayTexts days;
        WriteHeader(out, k_stockColumns);
        for (const CArticle* article : stock)
            WriteArticle(out, k_stockColumns, *article, days);
    });
}

bool CDocument::ExportBasket(const wxString& path) const
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    return WriteCsvFile(path, [this](CCsvWriter& out) {
        CDayTexts days;
        WriteHeader(out, k_basketColumns);
        for (const CArticle* article : basket)
            WriteArticle(out, k_basketColumns, *article, days);
        // The total row: "Total" under the unit prices, the basket's total under the amounts.
        const size_t columnCount = sizeof k_basketColumns / sizeof k_basketColumns[0];
        for (size_t col = 0; col < columnCount; ++col)
        {
            if (col == k_basketPrice)
                out.Cell(wxString("Total"));
            else if (col == k_basketTotal)
                out.Price(basketTotal);
            else
                out.Cell(wxString());
        }
        out.EndRow();
    });
}
