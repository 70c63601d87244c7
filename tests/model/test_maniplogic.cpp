// Row orders, cell texts and the command state of the procedures page and dialog, without a window.
#include <gtest/gtest.h>

#include "model/dates.h"
#include "model/numbers.h"
#include "planning/maniplogic.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
using NameList = std::vector<wxString>;

wxDateTime Day(int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, 2026);
}

class ManipLogic : public testing::Test
{
protected:
    CManip* Make(const wxString& name, const wxString& level = wxString(), const wxDateTime& date = wxDateTime(),
                 const wxString& user = wxString())
    {
        owned.push_back(std::make_unique<CManip>());
        CManip* manip = owned.back().get();
        manip->name = name;
        manip->level = level;
        manip->date = date;
        manip->userName = user;
        return manip;
    }

    CArticle* Article(const wxString& name, double quantity, const wxString& unit = wxString(),
                      const wxString& type = wxString(), const wxString& recipient = wxString())
    {
        articles.push_back(std::make_unique<CArticle>());
        CArticle* article = articles.back().get();
        article->name = name;
        article->quantity = quantity;
        article->unit = unit;
        article->type = type;
        article->recipient = recipient;
        return article;
    }

    static NameList Names(const std::vector<CManipRow>& rows)
    {
        NameList names;
        for (const CManipRow& row : rows)
            names.push_back(row.name);
        return names;
    }

    static NameList Names(const CManipArticleRows& rows)
    {
        NameList names;
        for (const CArticle* article : rows)
            names.push_back(article->name);
        return names;
    }

    std::vector<std::unique_ptr<CManip>> owned;
    std::vector<std::unique_ptr<CArticle>> articles;
};
}

TEST_F(ManipLogic, ColumnSortsBreakTiesByAscendingName)
{
    CManipArray manips;
    manips.Add(Make("Titrage", wxS("1 ère"), Day(3), "Paul"));
    manips.Add(Make("distillation", "2 nde", Day(1), "marie"));
    manips.Add(Make("Chromatographie", wxS("1 ère"), wxDateTime(), "Marie"));
    manips.Add(Make("pile", "2 nde", Day(3), "Paul"));
    manips.Add(Make("Acide", wxS("1 ère"), Day(2), "Zoé"));
    manips.Add(nullptr);
    const struct
    {
        int column, direction;
        NameList names;
    } cases[] = {
        {MANIP_COLUMN_NAME, 1, {"Acide", "Chromatographie", "distillation", "pile", "Titrage"}},
        {MANIP_COLUMN_NAME, -1, {"Titrage", "pile", "distillation", "Chromatographie", "Acide"}},
        // Same level: names ascending in both directions.
        {MANIP_COLUMN_LEVEL, 1, {"Acide", "Chromatographie", "Titrage", "distillation", "pile"}},
        {MANIP_COLUMN_LEVEL, -1, {"distillation", "pile", "Acide", "Chromatographie", "Titrage"}},
        // The unset date goes first ascending, last descending.
        {MANIP_COLUMN_DATE, 1, {"Chromatographie", "distillation", "Acide", "pile", "Titrage"}},
        {MANIP_COLUMN_DATE, -1, {"pile", "Titrage", "Acide", "distillation", "Chromatographie"}},
        // User names ignore case: "marie" and "Marie" tie.
        {MANIP_COLUMN_USER, 1, {"Chromatographie", "distillation", "pile", "Titrage", "Acide"}},
        {MANIP_COLUMN_USER, -1, {"Acide", "pile", "Titrage", "Chromatographie", "distillation"}},
        // A column outside the list sorts by name, ascending whatever the direction.
        {7, -1, {"Acide", "Chromatographie", "distillation", "pile", "Titrage"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "column " << test.column << " direction " << test.direction);
        std::vector<CManipRow> rows = MakeNameOrderedManipRows(manips);
        SortManipRows(rows, test.column, test.direction);
        EXPECT_EQ(Names(rows), test.names);
    }
}

TEST_F(ManipLogic, EveryColumnGivesAStrictWeakOrderWithUnsetDates)
{
    // With unset dates equal to every date, "unset ~ a" and "unset ~ b" but "a < b": sorting with such a
    // relation may read past the end of the rows.
    std::vector<CManipRow> rows;
    const wxDateTime dates[] = {wxDateTime(), Day(1), Day(2), wxDateTime(), Day(1)};
    const wxString names[] = {"b", "a", "B", "c", "a"};
    for (int i = 0; i < 5; ++i)
        rows.emplace_back(*Make(names[i], i % 2 ? "2 nde" : "2 NDE", dates[i], i % 3 ? "x" : "X"));
    for (int column = 0; column < MANIP_COLUMN_TOTAL_COUNT; ++column)
        for (int direction : {1, -1})
        {
            SCOPED_TRACE(testing::Message() << "column " << column << " direction " << direction);
            auto less = [&](const CManipRow& x, const CManipRow& y) {
                return CompareManips(x, y, column, direction) < 0;
            };
            for (const CManipRow& a : rows)
            {
                EXPECT_FALSE(less(a, a));
                for (const CManipRow& b : rows)
                    for (const CManipRow& c : rows)
                    {
                        const bool equivalentAB = !less(a, b) && !less(b, a);
                        const bool equivalentBC = !less(b, c) && !less(c, b);
                        if (less(a, b) && less(b, c))
                        {
                            EXPECT_TRUE(less(a, c));
                        }
                        if (equivalentAB && equivalentBC)
                        {
                            EXPECT_TRUE(!less(a, c) && !less(c, a));
                        }
                    }
            }
        }
}

TEST_F(ManipLogic, NameOrderIsTheLocalesAndInsertsAfterIdenticalNames)
{
    CManipArray manips;
    CManip* first = Make("Titrage");
    manips.Add(Make("pile"));
    manips.Add(first);
    manips.Add(Make("acide"));
    CManip* second = Make("Titrage");
    manips.Add(second);
    manips.Add(Make(wxS("Éprouvette")));
    manips.Add(Make("eau"));
    manips.Add(nullptr);
    std::vector<CManipRow> rows = MakeNameOrderedManipRows(manips);
    // "É" among the "e"s; identical names in array order.
    EXPECT_EQ(Names(rows), (NameList{"acide", "eau", wxS("Éprouvette"), "pile", "Titrage", "Titrage"}));
    EXPECT_EQ(rows[4].manip, first);
    EXPECT_EQ(rows[5].manip, second);

    // Case ignored first, then the locale's order with case: "titrage" before "Titrage".
    const struct
    {
        wxString name;
        size_t position;
    } cases[] = {{"", 0}, {"Acide", 1}, {wxS("école"), 2}, {"titrage", 4}, {"Titrage", 6}, {"zinc", 6}};
    for (const auto& test : cases)
        EXPECT_EQ(FindManipInsertPosition(rows, test.name), test.position) << test.name.utf8_str();
}

TEST_F(ManipLogic, ArticleSortsCompareQuantitiesWithinTheToleranceAndBreakTiesByName)
{
    const double step = 0.4e-7; // a third of 2^-23, roughly
    CManipArticleRows rows = {
        Article("eau", 2, "ml", "Consommable", "Professeur"),
        Article("Becher", 1, "L", wxS("Matériel"), wxS("Elève")),
        Article("acide", 2 + step, "g", "consommable", wxS("Elève")),
        Article("Sel", 0.5, "mg", "Consommable", "professeur"),
        Article("burette", 2 - step, "cl", wxS("Matériel"), wxS("Elève")),
    };
    const struct
    {
        int column, direction;
        NameList names;
    } cases[] = {
        {MANIP_ARTICLE_COLUMN_NAME, -1, {"Sel", "eau", "burette", "Becher", "acide"}},
        // 2 - step, 2 and 2 + step are equal: names ascending in both directions.
        {MANIP_ARTICLE_COLUMN_QUANTITY, -1, {"acide", "burette", "eau", "Becher", "Sel"}},
        {MANIP_ARTICLE_COLUMN_QUANTITY, 1, {"Sel", "Becher", "acide", "burette", "eau"}},
        {MANIP_ARTICLE_COLUMN_UNIT, 1, {"burette", "acide", "Becher", "Sel", "eau"}},
        {MANIP_ARTICLE_COLUMN_TYPE, -1, {"Becher", "burette", "acide", "eau", "Sel"}},
        {MANIP_ARTICLE_COLUMN_RECIPIENT, 1, {"acide", "Becher", "burette", "eau", "Sel"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "column " << test.column << " direction " << test.direction);
        CManipArticleRows sorted = rows;
        SortManipArticleRows(sorted, test.column, test.direction);
        EXPECT_EQ(Names(sorted), test.names);
    }
}

TEST(ToleranceRanks, RunsWithinTheToleranceOfTheirFirstValueShareARank)
{
    const double t = 1.0 / 8388608.0; // 2^-23
    const struct
    {
        std::vector<double> values;
        std::vector<int> ranks;
    } cases[] = {
        {{}, {}},
        {{3, 1, 2}, {2, 0, 1}},
        // A chain of small steps: each within the tolerance of the next, not all of the first.
        {{1, 1 + 0.6 * t, 1 + 1.2 * t, 1 + 1.8 * t}, {0, 0, 1, 1}},
        {{5, NAN, 5 + t, -1}, {2, 0, 2, 1}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ToleranceRanks(test.values), test.ranks);
}

TEST_F(ManipLogic, CellTextsAndCommandState)
{
    CManip* manip = Make(wxS("Électrolyse"), "Terminale", wxDateTime(), "Paul");
    EXPECT_EQ(GetManipCellText(*manip, MANIP_COLUMN_NAME), wxS("Électrolyse"));
    EXPECT_EQ(GetManipCellText(*manip, MANIP_COLUMN_LEVEL), "Terminale");
    EXPECT_EQ(GetManipCellText(*manip, MANIP_COLUMN_DATE), "-");
    EXPECT_EQ(GetManipCellText(*manip, MANIP_COLUMN_USER), "Paul");
    EXPECT_EQ(GetManipCellText(*manip, MANIP_COLUMN_TOTAL_COUNT), "");
    manip->date = Day(14);
    EXPECT_EQ(GetManipCellText(*manip, MANIP_COLUMN_DATE), DateToString(Day(14)));

    CArticle* article = Article("Acide", 2.5, "ml", "Consommable", "Professeur");
    const NameList texts = {"Acide", DoubleToString(2.5), "ml", "Consommable", "Professeur", ""};
    for (int column = 0; column <= MANIP_ARTICLE_COLUMN_TOTAL_COUNT; ++column)
        EXPECT_EQ(GetManipArticleCellText(*article, column), texts[static_cast<size_t>(column)]) << column;

    const struct
    {
        size_t manips;
        int selected;
        const char* status;
        bool remove;
    } cases[] = {{0, 0, "0 manipulations.", false}, {1, 0, "1 manipulation.", false},
                 {1, 1, "1 manipulation.", true},   {5, 3, "5 manipulations.", true}};
    for (const auto& test : cases)
    {
        const CCommandState state = GetManipCommandState(test.manips, test.selected);
        EXPECT_EQ(state.status, test.status);
        EXPECT_EQ(state.remove, test.remove);
        EXPECT_TRUE(state.add);
        EXPECT_FALSE(state.import || state.exportFile || state.orderForm || state.print || state.view ||
                     state.addToBasket || state.labelFormat || state.customLabel || state.safetySheet ||
                     state.search);
    }
}
