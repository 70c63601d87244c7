// The stock and basket as CSV files that a spreadsheet program can open.
#include "model/document.h"
#include "model/table.h"
#include "model/utils.h"
#include "platform/busycursor.h"

#include <wx/hashmap.h>
#include <wx/log.h>

#include <unordered_map>

namespace
{
// A column of an exported file: its header in row 0 and the text of an article's cell.
struct Column
{
    const wxStringCharType* header;
    wxString (*text)(const CArticle& article);
};

// In file order; the import finds them by header, in any order.
enum StockColumn
{
    k_stockName,
    k_stockCount,
    k_stockThreshold,
    k_stockProvider,
    k_stockReference,
    k_stockPrice,
    k_stockType,
    k_stockLocation,
    k_stockComment,
    k_stockDate,
    k_stockUser,
    k_stockColumnCount
};

const Column k_stockColumns[k_stockColumnCount] = {
    {wxS("Nom"), [](const CArticle& a) { return a.name; }},
    {wxS("Quantité"), [](const CArticle& a) { return IntToString(a.count); }},
    {wxS("Seuil"), [](const CArticle& a) { return IntToString(a.threshold); }},
    {wxS("Fournisseur"), [](const CArticle& a) { return a.provider; }},
    {wxS("Référence"), [](const CArticle& a) { return a.reference; }},
    {wxS("Prix unitaire"), [](const CArticle& a) { return PriceToString(true, a.price); }},
    {wxS("Type"), [](const CArticle& a) { return a.type; }},
    {wxS("Lieu de stockage"), [](const CArticle& a) { return a.location; }},
    {wxS("Commentaire"), [](const CArticle& a) { return a.comment; }},
    {wxS("Modifié le"), [](const CArticle& a) { return DateToString(a.date); }},
    {wxS("Modifié par"), [](const CArticle& a) { return a.userName; }},
};

const int k_basketPrice = 4;
const int k_basketTotal = 5;
const Column k_basketColumns[] = {
    k_stockColumns[k_stockName],
    k_stockColumns[k_stockCount],
    k_stockColumns[k_stockProvider],
    k_stockColumns[k_stockReference],
    k_stockColumns[k_stockPrice],
    {wxS("Montant total"), [](const CArticle& a) { return PriceToString(true, a.total); }},
    k_stockColumns[k_stockDate],
    k_stockColumns[k_stockUser],
};

// The header row, then one row per article; `extraRows` more empty rows at the end.
template <size_t N>
void FillTable(CTable& table, const Column (&columns)[N], const CArticleArray& articles, int extraRows)
{
    const int count = static_cast<int>(articles.GetCount());
    table.AppendCols(N);
    table.AppendRows(count + 1 + extraRows);
    for (size_t col = 0; col < N; ++col)
        table.SetValue(0, col, columns[col].header);
    for (int i = 0; i < count; ++i)
    {
        for (size_t col = 0; col < N; ++col)
            table.SetValue(i + 1, col, columns[col].text(*articles[i]));
    }
}
}

bool CDocument::ImportStock(const wxString& path)
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    CTable table;
    if (!table.LoadCSV(path))
        return false;
    ClearStock();

    int columns[k_stockColumnCount];
    for (int col = 0; col < k_stockColumnCount; ++col)
        columns[col] = table.FindColumn(0, k_stockColumns[col].header);
    // A missing column reads as empty cells; only the name and the author keep the new article's own.
    auto cell = [&table, &columns](int row, int col) { return table.GetValue(row, columns[col]); };

    // Built once and copied: the defaults, today's date and the current user's name cost a clock
    // and time-zone look-up per article otherwise.
    const CArticle fresh;
    // Reading a date text costs far more than a look-up, and a stock holds few distinct dates.
    std::unordered_map<wxString, wxDateTime, wxStringHash, wxStringEqual> dates;

    const int rows = table.GetNumberRows();
    stock.Alloc(rows > 0 ? rows - 1 : 0);
    for (int row = 1; row < rows; ++row)
    {
        if (table.IsEmptyRow(row))
            continue;
        CArticle* article = new CArticle(fresh);
        if (columns[k_stockName] >= 0)
            article->name = cell(row, k_stockName);
        if (columns[k_stockUser] >= 0)
            article->userName = cell(row, k_stockUser);
        article->count = ReadInt(cell(row, k_stockCount));
        article->threshold = ReadInt(cell(row, k_stockThreshold));
        article->provider = cell(row, k_stockProvider);
        article->reference = cell(row, k_stockReference);
        article->price = ReadDouble(cell(row, k_stockPrice));
        article->type = cell(row, k_stockType);
        article->location = cell(row, k_stockLocation);
        article->comment = cell(row, k_stockComment);
        const wxString dateText = cell(row, k_stockDate);
        auto known = dates.find(dateText);
        if (known == dates.end())
            known = dates.emplace(dateText, StringToDate(dateText)).first;
        article->date = known->second;
        stock.Add(article);
    }
    modified = true;
    return true;
}

bool CDocument::ExportStock(const wxString& path) const
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    CTable table;
    FillTable(table, k_stockColumns, stock, 0);
    return table.SaveCSV(path);
}

bool CDocument::ExportBasket(const wxString& path) const
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    CTable table;
    FillTable(table, k_basketColumns, basket, 1);
    const int totalRow = table.GetNumberRows() - 1;
    table.SetValue(totalRow, k_basketPrice, "Total");
    table.SetValue(totalRow, k_basketTotal, PriceToString(true, basketTotal));
    return table.SaveCSV(path);
}
