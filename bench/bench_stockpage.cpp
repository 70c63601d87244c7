// Stock page with 20,000 articles: time to fill the list and to re-sort it on a header click, each until
// the visible rows are painted, beside the list alone given rows already in order (the same painting,
// no sort). The name order by itself is timed beside a sort of the same names by code points and beside
// a sort that calls the collation at every comparison. Run under an X server (xvfb-run) in the user's
// locale (LC_ALL=fr_FR.UTF-8); prints medians in milliseconds, the spread (+- half of slowest - fastest
// run, in per cent of the median) and the ratio to the reference.
#include "bench/benchgui.h"
#include "bench/benchtiming.h"
#include "model/document.h"
#include "platform/collation.h"
#include "stock/articlelistctrl.h"
#include "stock/stockchildview.h"
#include "stock/stocklogic.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
const int k_articles = 20000;
const int k_rounds = 9;

void FillStock()
{
    std::mt19937 random(20000);
    std::uniform_int_distribution<int> number(0, 999);
    const wxString words[] = {wxS("Bécher"), "Erlenmeyer", "Pipette", "Acide", "Burette", wxS("Éprouvette"),
                              "Balance", wxS("Thermomètre"), "Sulfate", "Entonnoir"};
    const wxString providers[] = {"Valdric", "Alpha", "Chimie Plus", "Verrerie du Sud"};
    for (int i = 0; i < k_articles; ++i)
    {
        auto* article = new CArticle;
        article->name = wxString::Format("%s %d ml", words[number(random) % 10], number(random));
        article->provider = providers[number(random) % 4];
        article->reference = wxString::Format("R%05d", number(random) * 37 % 100000);
        article->price = number(random) / 10.0;
        article->count = number(random) % 50;
        article->threshold = number(random) % 10;
        article->type = number(random) % 2 ? wxString("Consommable") : wxString(wxS("Matériel"));
        article->location = wxString::Format("Salle %d", number(random) % 20);
        article->comment = number(random) % 3 ? wxString() : wxString("Fragile");
        g_document.stock.Add(article);
    }
}

struct CRangeFigure
{
    double median;
    double spread; // slowest - fastest run, in per cent of the median
};

CRangeFigure Summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    return {median, median > 0 ? (values.back() - values.front()) / median * 100 : 0};
}

// Times an action that needs no painting.
CRangeFigure Measure(const std::function<void()>& action)
{
    return Summarise(SortedTimesMs(k_rounds, action));
}

void Print(const char* what, const CRangeFigure& figure, const CRangeFigure* reference)
{
    std::printf("%-34s %7.1f ms  +-%3.0f%%", what, figure.median, figure.spread / 2);
    if (reference)
        std::printf("  %5.2f x the reference", figure.median / reference->median);
    std::printf("\n");
}

}

int main(int argc, char** argv)
{
    if (!StartGuiBench(argc, argv))
        return 1;
    FillStock();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxDefaultPosition, wxSize(1200, 800));
    auto* page = new CStockChildView(frame);
    frame->Show();
    page->SetSize(frame->GetClientSize());
    page->Show();
    while (!page->IsShownOnScreen())
        wxYield();
    CArticleListCtrl* list = page->GetList();

    // The name order alone.
    CArticleRows rows;
    for (CArticle* article : g_document.stock)
        rows.push_back(article);
    const CRangeFigure codePoints = Measure([&rows] {
        CArticleRows sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CArticle* a, const CArticle* b) { return a->name.compare(b->name) < 0; });
    });
    const CRangeFigure nameOrder = Measure([] { MakeNameOrderedRows(g_document.stock); });
    const CRangeFigure collatePerComparison = Measure([&rows] {
        CArticleRows sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CArticle* a, const CArticle* b) { return CompareNames(a->name, b->name) < 0; });
    });

    // The page, painted; the reference is the list given rows already in order.
    const CArticleRows ordered = MakeNameOrderedRows(g_document.stock);
    std::vector<double> listTimes;
    std::vector<double> fills;
    for (int round = 0; round < k_rounds; ++round)
    {
        listTimes.push_back(TimeUntilPainted([list, &ordered] { list->SetRows(ordered); }, list));
        fills.push_back(TimeUntilPainted([page] { page->InitDialog(); }, list));
    }
    const CRangeFigure listAlone = Summarise(listTimes);

    std::printf("%d articles, median of %d rounds\n", k_articles, k_rounds);
    Print("names by code points (reference)", codePoints, nullptr);
    Print("name order (MakeNameOrderedRows)", nameOrder, &codePoints);
    Print("collation at every comparison", collatePerComparison, &codePoints);
    Print("list alone, rows in order (ref.)", listAlone, nullptr);
    Print("fill", Summarise(fills), &listAlone);
    const int columns[] = {0, 1, 3, 5, 9};
    for (int column : columns)
    {
        std::vector<double> sorts;
        for (int round = 0; round < k_rounds; ++round)
            sorts.push_back(TimeUntilPainted([list, column] { ClickColumn(list, column); }, list));
        char what[40];
        std::snprintf(what, sizeof what, "header click, column %d", column);
        Print(what, Summarise(sorts), &listAlone);
    }

    StopGuiBench(frame);
    return 0;
}
