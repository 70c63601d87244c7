// Stock page with 20,000 articles: time to fill the list and to re-sort it on a header click, each until
// the visible rows are painted. Run under an X server (xvfb-run); prints the medians in milliseconds.
#include "bench/benchapp.h"
#include "model/document.h"
#include "platform/busycursor.h"
#include "platform/gui/gtkstyle.h"
#include "stock/articlelistctrl.h"
#include "stock/stockchildview.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/uilocale.h>

#include <algorithm>
#include <chrono>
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

// Runs the action, then lets the list paint what it shows; milliseconds.
double Time(const std::function<void()>& action, wxWindow* list)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    // The list lays its rows out at idle time and paints them then.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    list->Update();
    for (wxWindow* child : list->GetChildren())
        child->Update();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ClickColumn(wxWindow* list, int column)
{
    wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
    event.SetEventObject(list);
    event.SetColumn(column);
    list->GetEventHandler()->ProcessEvent(event);
}
}

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    CBusyCursorScope::s_enabled = true;
    InstallGtkStyle();

    g_document.Clear();
    g_document.AddDefaultUser();
    FillStock();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxDefaultPosition, wxSize(1200, 800));
    auto* page = new CStockChildView(frame);
    frame->Show();
    page->SetSize(frame->GetClientSize());
    page->Show();
    while (!page->IsShownOnScreen())
        wxYield();
    wxWindow* list = page->GetList();

    std::vector<double> fills;
    for (int round = 0; round < k_rounds; ++round)
        fills.push_back(Time([page] { page->InitDialog(); }, list));

    const int columns[] = {0, 1, 3, 5, 9};
    std::printf("%d articles, median of %d rounds\n", k_articles, k_rounds);
    std::printf("fill:                 %7.1f ms\n", Median(fills));
    for (int column : columns)
    {
        std::vector<double> sorts;
        for (int round = 0; round < k_rounds; ++round)
            sorts.push_back(Time([list, column] { ClickColumn(list, column); }, list));
        std::printf("header click, col %2d: %7.1f ms\n", column, Median(sorts));
    }

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    g_document.Clear();
    StopBenchToolkit();
    return 0;
}
