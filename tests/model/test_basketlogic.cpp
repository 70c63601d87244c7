// The basket page's rules without a window: cell texts, column sorts, the command state and an edit that
// carries its product back to the stock.
#include <gtest/gtest.h>

#include "model/dates.h"
#include "model/document.h"
#include "model/numbers.h"
#include "stock/stocklogic.h"

#include <memory>
#include <ostream>
#include <vector>

// Lets gtest print wxString values in failure messages as quoted UTF-8; gtest finds it through
// argument-dependent lookup on wxString.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
using Names = std::vector<wxString>;

class BasketLogic : public testing::Test
{
protected:
    // The global flag is cleared after each test, so no test starts with it set by the edit test.
    void TearDown() override { g_stockChanged = false; }

    // The article stays owned by the fixture until the test ends. The total is stored here as
    // count × price because the cell text reads the stored total, as the last check of the cells
    // test shows.
    CArticle* Make(const wxString& name, int count, double price)
    {
        owned.push_back(std::make_unique<CArticle>());
        CArticle* article = owned.back().get();
        article->name = name;
        article->count = count;
        article->price = price;
        article->total = count * price;
        return article;
    }

    static Names NamesOf(const CArticleRows& rows)
    {
        Names names;
        for (const CArticle* article : rows)
            names.push_back(article->name);
        return names;
    }

    std::vector<std::unique_ptr<CArticle>> owned;
};
}

TEST_F(BasketLogic, CellsShowTheEightColumns)
{
    CArticle* article = Make(wxS("Bécher"), 3, 2.5);
    article->provider = "Valdric";
    article->reference = "B250";
    article->userName = "Administrateur";
    article->date = wxDateTime(3, wxDateTime::Feb, 2026);
    const Names expected = {wxS("Bécher"),     "3",        "Valdric",         "B250", PriceToString(true, 2.5),
                            PriceToString(true, 7.5), DateToString(article->date), "Administrateur"};
    // Columns 0 to 7 give the expected texts in order; a column outside that range gives an empty
    // text.
    for (int column = 0; column < BASKET_COLUMN_TOTAL_COUNT; ++column)
        EXPECT_EQ(GetBasketCellText(*article, column), expected[column]) << column;
    EXPECT_EQ(GetBasketCellText(*article, BASKET_COLUMN_TOTAL_COUNT), "");
    EXPECT_EQ(GetBasketCellText(*article, -1), "");
    // The total is the one the document computed last, not worked out again.
    article->count = 4;
    EXPECT_EQ(GetBasketCellText(*article, BASKET_COLUMN_TOTAL), PriceToString(true, 7.5));
}

TEST_F(BasketLogic, ColumnSortsBreakTiesByAscendingName)
{
    CArticle* d = Make("d", 3, 3);
    CArticle* b = Make("B", 1, 6);
    CArticle* c = Make("c", 1, 1);
    // The totals are d 9, B 6, a 6.00000002 and c 1, and the expected orders put a before B in
    // both directions, so a 2e-8 difference counts as a tie that the name settles, ignoring case.
    // Likewise a's price ties with d's 3, and "Alpha" ties with "alpha" in the provider sort. An
    // out-of-range column sorts by name alone.
    CArticle* a = Make("a", 2, 3 + 1e-8);
    d->provider = "zeta";
    b->provider = "Alpha";
    c->provider = "alpha";
    a->provider = "beta";
    const struct
    {
        int column;
        int direction;
        Names expected;
    } cases[] = {
        {BASKET_COLUMN_TOTAL, 1, {"c", "a", "B", "d"}},
        {BASKET_COLUMN_TOTAL, -1, {"d", "a", "B", "c"}},
        {BASKET_COLUMN_COUNT, 1, {"B", "c", "a", "d"}},
        {BASKET_COLUMN_PROVIDER, -1, {"d", "a", "B", "c"}},
        {BASKET_COLUMN_PRICE, -1, {"B", "a", "d", "c"}},
        {BASKET_COLUMN_TOTAL_COUNT, -1, {"a", "B", "c", "d"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "column " << test.column << ", direction " << test.direction);
        CArticleRows rows = {d, b, c, a};
        SortBasketRows(rows, test.column, test.direction);
        EXPECT_EQ(NamesOf(rows), test.expected);
    }
}

TEST_F(BasketLogic, CommandStateCountsArticlesAndGivesTheTotal)
{
    const struct
    {
        size_t articles;
        int selected;
        double total;
        wxString status;
    } cases[] = {
        {0, 0, 0, wxS("0 articles. Montant total: ") + PriceToString(true, 0)},
        {1, 1, 12.5, wxS("1 article. Montant total: ") + PriceToString(true, 12.5)},
        {3, 2, 1234.567, wxS("3 articles. Montant total: ") + PriceToString(true, 1234.57)},
    };
    for (const auto& test : cases)
    {
        // 1234.567 is expected as the text of 1234.57, so the status rounds the total to cents;
        // one article takes the singular.
        const CCommandState state = GetBasketCommandState(test.articles, test.selected, test.total);
        EXPECT_EQ(state.status, test.status);
        EXPECT_EQ(state.exportFile, test.articles > 0);
        EXPECT_EQ(state.orderForm, test.articles > 0);
        EXPECT_EQ(state.remove, test.selected > 0);
        EXPECT_FALSE(state.import || state.add || state.print || state.addToBasket || state.search);
    }
}

TEST_F(BasketLogic, AnEditCarriesANewProductToTheFirstSameStockArticle)
{
    CDocument document;
    auto stock = [&document](const wxString& name, const wxString& reference) {
        auto* article = new CArticle;
        article->name = name;
        article->provider = "Valdric";
        article->reference = reference;
        article->price = 3;
        article->count = 10;
        article->comment = "fragile";
        document.stock.Add(article);
        return article;
    };
    // first and second are the same product in other letter cases, other is another product; the
    // basket line is a copy of first with its own count of 2 and no comment.
    CArticle* other = stock("Pipette", "P1");
    CArticle* first = stock(wxS("Bécher"), "B250");
    CArticle* second = stock(wxS("BÉCHER"), "b250");
    auto* article = new CArticle(*first);
    article->count = 2;
    article->comment.clear();
    document.basket.Add(article);
    document.UpdateBasketTotal();

    // A new count: the basket total follows, the stock does not.
    CArticle edited(*article);
    // Count 5 at price 3 makes the line total 15; ApplyBasketEdit returns false because no stock
    // article was touched.
    edited.count = 5;
    EXPECT_FALSE(ApplyBasketEdit(document, *article, edited));
    EXPECT_DOUBLE_EQ(article->total, 15);
    EXPECT_DOUBLE_EQ(document.basketTotal, 15);
    EXPECT_TRUE(document.modified);
    EXPECT_FALSE(g_stockChanged);
    EXPECT_EQ(first->count, 10);

    // A new reference reaches the first stock article of the product before the edit, and only it.
    edited = *article;
    edited.reference = "B251";
    // An old date is set so that the stamp of today on first shows; its count and comment stay as
    // the stock had them, not the basket's 2 and empty comment.
    first->date = wxDateTime(1, wxDateTime::Jan, 2020);
    EXPECT_TRUE(ApplyBasketEdit(document, *article, edited));
    EXPECT_EQ(first->reference, "B251");
    EXPECT_EQ(first->count, 10);
    EXPECT_EQ(first->comment, "fragile");
    EXPECT_EQ(first->date, wxDateTime::Today());
    EXPECT_EQ(second->reference, "b250");
    EXPECT_EQ(other->reference, "P1");
    EXPECT_TRUE(g_stockChanged);
}
