// Stock page: `bench_stockpage [articles] [rounds]` (20,000 and 5 by default). Prints, each beside a
// reference measured in the same run, with the median and deciles of the ratios of each round:
// - in the program's main window, a fresh process each round (the first showing is once a process): the
//   resident memory that a real click on the Articles tab adds (the page built, filled, shown and painted,
//   until the process is idle), beside the resident memory that reading a document file of as many articles
//   adds (written beforehand, read as the Open command reads it); then the same for the private part alone
//   (anonymous pages, without the pages of the libraries and font files the process maps);
// - the heap, then the resident memory, the page adds when it is first shown in a bare frame (built hidden,
//   as the main window builds it, then shown and painted), beside the heap the document's articles take;
//   once, the first showing being once. The bare frame has drawn no text before: the resident memory holds
//   what the process's first text costs (the shaping and font libraries' code and the font files mapped),
//   which the main window has paid before any tab is clicked;
// - the heap the page's list adds when it fills again, beside the heap the document's articles take;
// - a header click on the name column until the visible rows are painted, beside the same names sorted
//   by code points (pointers to the articles, no copies);
// - the same click with every row selected, beside the click with one row selected;
// - a click on the provider column (its texts collated), beside the same code-point sort;
// - a fill (the page refilled: the names' collation and order) beside the list given the same rows
//   already in order (its painting alone).
// Run under an X server (xvfb-run -a) in the user's locale (LC_ALL=fr_FR.UTF-8).
// `bench_stockpage --once FILE articles` is one round of the main window's line, run by the benchmark itself.
#include "bench/benchframe.h"
#include "bench/benchgui.h"
#include "bench/benchidle.h"
#include "bench/benchtiming.h"
#include "model/document.h"
#include "stock/articlelistctrl.h"
#include "stock/stockchildview.h"
#include "stock/stocklogic.h"
#include "ui/ids.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// A size of /proc/self/status ("VmRSS": all the process holds of the system's memory; "RssAnon": its
// private part, without the files it maps), in bytes.
size_t StatusBytes(const char* key)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    size_t kilobytes = 0;
    char line[256];
    const size_t length = std::strlen(key);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, key, length) == 0 && line[length] == ':')
        {
            kilobytes = std::strtoul(line + length + 1, nullptr, 10);
            break;
        }
    if (status)
        std::fclose(status);
    return kilobytes * 1024;
}

size_t ResidentBytes()
{
    return StatusBytes("VmRSS");
}

void FillStock(int articles)
{
    std::mt19937 random(20000);
    std::uniform_int_distribution<int> number(0, 999);
    const wxString words[] = {wxS("Bécher"), "Erlenmeyer", "Pipette", "Acide", "Burette", wxS("Éprouvette"),
                              "Balance", wxS("Thermomètre"), "Sulfate", "Entonnoir"};
    const wxString providers[] = {"Valdric", "Alpha", "Chimie Plus", "Verrerie du Sud"};
    for (int i = 0; i < articles; ++i)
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

struct CMemory
{
    double resident = 0, anonymous = 0;
};

CMemory MemoryNow()
{
    return {static_cast<double>(ResidentBytes()), static_cast<double>(StatusBytes("RssAnon"))};
}

CMemory Added(const CMemory& before, const CMemory& after)
{
    return {(after.resident - before.resident) / 1048576.0, (after.anonymous - before.anonymous) / 1048576.0};
}

// One round in this fresh process: the main window, shown and idle, reads the document as the Open command
// does, then the Articles tab is clicked. Prints "ok read-resident read-anonymous shown-resident
// shown-anonymous" in MB.
int OnceInMainWindow(int argc, char** argv)
{
    const wxString path = wxString::FromUTF8(argv[2]);
    const size_t articles = std::strtoul(argv[3], nullptr, 10);
    if (!StartGuiBench(argc, argv))
        return 1;
    PrepareMainFrameBench();
    CMainFrame* frame = ShowMainFrame();
    const CMemory beforeRead = MemoryNow();
    bool ok = g_document.Load(path) && g_document.stock.size() == articles;
    const CMemory read = Added(beforeRead, MemoryNow());
    // The rest of opening a document: its user, the pages told, the first tab.
    if (ok && !g_document.users.empty())
        g_document.currentUser = g_document.users[0];
    frame->RefreshViews();
    frame->GetTabBar()->SelectFirstTab();
    Settle();
    const CMemory beforeShowing = MemoryNow();
    ClickAt(frame->GetTabBar(), TabCentre(frame, ID_TAB_STOCK));
    Settle();
    const CMemory shown = Added(beforeShowing, MemoryNow());
    auto* page = static_cast<CStockChildView*>(frame->GetPage(PAGE_STOCK));
    if (!ok)
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
    else if (!page->IsShownOnScreen() || page->GetList()->GetItemCount() != static_cast<long>(articles))
    {
        std::fprintf(stderr, "the click did not show the Articles page's rows\n");
        ok = false;
    }
    std::printf("%d %.3f %.3f %.3f %.3f\n", ok ? 1 : 0, read.resident, read.anonymous, shown.resident,
                shown.anonymous);
    std::fflush(stdout);
    StopGuiBench(frame);
    return ok ? 0 : 1;
}

// The rounds of the main window's line, each a fresh process reading the document saved at `path`.
void PrintMainWindowLines(const char* self, const wxString& path, int articles, int rounds)
{
    std::vector<double> readResident, readAnonymous, shownResident, shownAnonymous;
    const std::string command =
        "'" + std::string(self) + "' --once '" + std::string(path.utf8_str()) + "' " + std::to_string(articles);
    for (int round = 0; round < rounds; ++round)
    {
        FILE* out = popen(command.c_str(), "r");
        int ok = 0;
        CMemory read, shown;
        const bool scanned = out && std::fscanf(out, "%d %lf %lf %lf %lf", &ok, &read.resident, &read.anonymous,
                                                &shown.resident, &shown.anonymous) == 5;
        if (out)
            pclose(out);
        if (!scanned || !ok)
        {
            std::fprintf(stderr, "the main window's round %d failed\n", round + 1);
            continue;
        }
        readResident.push_back(read.resident);
        readAnonymous.push_back(read.anonymous);
        shownResident.push_back(shown.resident);
        shownAnonymous.push_back(shown.anonymous);
    }
    if (readResident.empty())
        return;
    PrintRatioLine("tab's first showing, resident", shownResident, "reading the document, resident", readResident,
                   "MB");
    PrintRatioLine("tab's first showing, private", shownAnonymous, "reading the document, private", readAnonymous,
                   "MB");
}

}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0)
        return OnceInMainWindow(argc, argv);
    const int articles = BenchArgument(argc, argv, 1, 20000);
    const int rounds = BenchArgument(argc, argv, 2, 5);
    if (!StartGuiBench(argc, argv))
        return 1;
    const size_t emptyHeap = HeapInUse();
    FillStock(articles);
    const double documentHeap = static_cast<double>(HeapInUse() - emptyHeap);
    std::printf("%d articles, %d rounds; ratios: median (first-last decile) of the rounds' ratios\n", articles,
                rounds);
    std::fflush(stdout);
    const wxString path = wxFileName::CreateTempFileName("bench_stockpage") + ".tqx";
    if (g_document.Save(path))
        PrintMainWindowLines(argv[0], path, articles, rounds);
    else
        std::fprintf(stderr, "cannot save %s\n", static_cast<const char*>(path.utf8_str()));
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.'));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxDefaultPosition, wxSize(1200, 800));
    ShowAndWait(frame);
    // As the main window does: the page is built hidden and told of the document, then its tab is chosen.
    const size_t beforePage = HeapInUse();
    const size_t residentBefore = ResidentBytes();
    auto* page = new CStockChildView(frame);
    page->SetSize(frame->GetClientSize());
    page->InitDialog();
    CArticleListCtrl* list = page->GetList();
    TimeUntilPainted(
        [page] {
            page->Show();
            while (!page->IsShownOnScreen())
                wxYield();
        },
        list);
    const double firstShowing = static_cast<double>(HeapInUse() - beforePage);
    const double firstResident = static_cast<double>(ResidentBytes() - residentBefore);
    PrintRatioLine("heap the first showing adds", {firstShowing / 1048576.0}, "heap of the articles",
                   {documentHeap / 1048576.0}, "MB");
    PrintRatioLine("memory the first showing adds", {firstResident / 1048576.0}, "heap of the articles",
                   {documentHeap / 1048576.0}, "MB");
    std::vector<double> pageHeap, docHeap;
    for (int round = 0; round < rounds; ++round)
    {
        list->SetRows(CArticleRows());
        const size_t before = HeapInUse();
        TimeUntilPainted([page] { page->InitDialog(); }, list);
        pageHeap.push_back(static_cast<double>(HeapInUse() - before) / 1048576.0);
        docHeap.push_back(documentHeap / 1048576.0);
    }
    PrintRatioLine("heap the filled list adds", pageHeap, "heap of the articles", docHeap, "MB");

    CArticleRows rows;
    for (CArticle* article : g_document.stock)
        rows.push_back(article);
    std::vector<double> clicks, codePoints, allSelected, fills, ordered, providers;
    const CArticleRows inOrder = MakeNameOrderedRows(g_document.stock);
    for (int round = 0; round < rounds; ++round)
    {
        ordered.push_back(TimeUntilPainted([list, &inOrder] { list->SetRows(inOrder); }, list));
        fills.push_back(TimeUntilPainted([page] { page->InitDialog(); }, list));
        CArticleRows sorted = rows;
        codePoints.push_back(ElapsedMs([&sorted] {
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const CArticle* a, const CArticle* b) { return a->name.compare(b->name) < 0; });
        }));
        list->SetItemState(articles / 2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        clicks.push_back(TimeUntilPainted([list] { ClickColumn(list, 0); }, list));
        list->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        allSelected.push_back(TimeUntilPainted([list] { ClickColumn(list, 0); }, list));
        list->ClearSelection();
        providers.push_back(TimeUntilPainted([list] { ClickColumn(list, STOCK_COLUMN_PROVIDER); }, list));
    }
    PrintRatioLine("header click, one selected", clicks, "names by code points", codePoints);
    PrintRatioLine("header click, all selected", allSelected, "header click, one selected", clicks);
    PrintRatioLine("header click, provider column", providers, "names by code points", codePoints);
    PrintRatioLine("fill", fills, "the list given rows in order", ordered);

    StopGuiBench(frame);
    return 0;
}
