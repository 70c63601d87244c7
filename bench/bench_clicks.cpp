// What one click costs: `bench_clicks [articles] [rounds]` (1,000 and 3 by default). Real pointer events
// (xdotool) on the stock page holding that many articles, beside a bare virtual list of the toolkit with
// the same columns, rows and geometry; and on the calendar showing a busy week, beside an empty week.
// Each action is counted as the process's CPU time (every thread) from the event until the process is
// idle again (300 ms under 3 ms of CPU): a row click, a header click and ten wheel steps for the lists,
// a click in the grid and ten wheel steps for the calendar. Prints the medians and the median and deciles
// of the per-round ratios. Run under an X server: xvfb-run -a bench_clicks 100000.
#include "bench/benchgui.h"
#include "bench/benchtiming.h"
#include "model/document.h"
#include "model/event.h"
#include "planning/calendarview.h"
#include "stock/articlelistctrl.h"
#include "stock/stockchildview.h"
#include "stock/stocklogic.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
void FillStock(int articles)
{
    for (int i = 0; i < articles; ++i)
    {
        auto* article = new CArticle;
        article->name = wxString::Format(wxS("Bécher %06d ml"), (i * 7919) % articles);
        article->provider = i % 2 ? "Valdric" : "Verrerie du Sud";
        article->reference = wxString::Format("R%05d", i % 100000);
        article->price = i % 1000 / 10.0;
        article->count = i % 50;
        article->threshold = i % 10;
        article->type = i % 3 ? wxString("Consommable") : wxString(wxS("Matériel"));
        article->location = wxString::Format("Salle %d", i % 20);
        g_document.stock.Add(article);
    }
}

// A school week: eight bookings a day from Monday to Friday, half of them overlapping.
void FillWeek(const wxDateTime& monday)
{
    for (int day = 0; day < 5; ++day)
        for (int i = 0; i < 8; ++i)
        {
            auto* event = new CEvent;
            event->name = wxString::Format("TP de chimie %d", day * 8 + i);
            event->location = wxString::Format("Salle %d", i % 4);
            event->start = monday + wxDateSpan::Days(day) + wxTimeSpan::Minutes(480 + i * 45);
            event->end = event->start + wxTimeSpan::Minutes(90);
            event->user = g_document.users.empty() ? nullptr : g_document.users[0];
            g_document.events.Add(event);
        }
}

// The toolkit alone: a virtual list whose rows show fixed texts.
class CBareVirtualList : public wxListCtrl
{
public:
    explicit CBareVirtualList(wxWindow* parent)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL)
    {
    }

protected:
    wxString OnGetItemText(long, long column) const override { return column == 0 ? name : other; }

private:
    const wxString name = wxS("Bécher 001234 ml");
    const wxString other = "Valdric";
};

// Lets the toolkit run until the process has been idle for 300 ms.
double WaitUntilIdle()
{
    double last = ProcessCpuMs();
    auto since = std::chrono::steady_clock::now();
    for (;;)
    {
        bool busy = false;
        while (wxTheApp->Pending())
        {
            wxTheApp->Dispatch();
            busy = true;
        }
        wxTheApp->ProcessPendingEvents();
        // The lists lay their rows out at idle time.
        if (busy)
            wxTheApp->ProcessIdle();
        wxMilliSleep(5);
        if (std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(300))
        {
            const double now = ProcessCpuMs();
            if (now - last < 3)
                return last;
            last = now;
            since = std::chrono::steady_clock::now();
        }
    }
}

// The CPU milliseconds an xdotool command costs this process until it is idle again.
double CpuOf(const std::string& command)
{
    WaitUntilIdle();
    const double start = ProcessCpuMs();
    if (std::system(("xdotool " + command).c_str()) != 0)
        std::fprintf(stderr, "xdotool %s failed\n", command.c_str());
    return WaitUntilIdle() - start;
}

std::string At(wxWindow* window, const wxPoint& point)
{
    const wxPoint screen = window->ClientToScreen(point);
    return "mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " sleep 0.05 ";
}

wxWindow* HeaderOf(wxListCtrl* list)
{
    for (wxWindow* child : list->GetChildren())
        if (child->GetPosition().y == 0 && child->GetSize().y < 60)
            return child;
    return list;
}

struct CListTimes
{
    std::vector<double> row, header, wheel;
};

// One round of the three actions on a list shown in the frame.
void ClickList(wxListCtrl* list, CListTimes& times, int round)
{
    wxRect rect;
    list->GetItemRect(3 + round % 5, rect);
    times.row.push_back(CpuOf(At(list, rect.GetPosition() + wxPoint(60, rect.height / 2)) + "click 1"));
    wxWindow* header = HeaderOf(list);
    times.header.push_back(CpuOf(At(header, wxPoint(list->GetColumnWidth(0) + 20, header->GetSize().y / 2)) +
                                 "click 1"));
    times.wheel.push_back(CpuOf(At(list, wxPoint(200, 200)) + "click --repeat 10 --delay 30 " +
                                (round % 2 ? "4" : "5")));
}

void Show(wxFrame* frame, wxWindow* shown, std::initializer_list<wxWindow*> hidden)
{
    for (wxWindow* window : hidden)
        window->Hide();
    shown->SetSize(frame->GetClientSize());
    shown->Show();
    while (!shown->IsShownOnScreen())
        wxYield();
    WaitUntilIdle();
}
}

int main(int argc, char** argv)
{
    const int articles = BenchArgument(argc, argv, 1, 1000);
    const int rounds = BenchArgument(argc, argv, 2, 3);
    if (!StartGuiBench(argc, argv))
        return 1;
    FillStock(articles);
    const wxDateTime monday(16, wxDateTime::Mar, 2026);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxPoint(0, 0), wxSize(1200, 800));
    auto* page = new CStockChildView(frame);
    auto* bare = new CBareVirtualList(frame);
    auto* calendar = new CCalendarView(frame);
    bare->Hide();
    calendar->Hide();
    const CArticleListCtrl* stockList = page->GetList();
    for (int column = 0; column < stockList->GetColumnCount(); ++column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        stockList->GetColumn(column, item);
        bare->AppendColumn(item.GetText(), wxLIST_FORMAT_LEFT, stockList->GetColumnWidth(column));
    }
    bare->SetItemCount(articles);
    ShowAndWait(frame);
    frame->Raise();

    Show(frame, page, {bare, calendar});
    page->InitDialog();
    WaitUntilIdle();
    CListTimes stock, reference;
    for (int round = 0; round < rounds; ++round)
    {
        Show(frame, page, {bare, calendar});
        ClickList(page->GetList(), stock, round);
        Show(frame, bare, {page, calendar});
        ClickList(bare, reference, round);
    }
    if (bare->GetSelectedItemCount() != 1 || page->GetList()->GetSelectedItemCount() != 1)
        std::fprintf(stderr, "the row clicks selected no row\n");

    // The calendar: the busy week, then the same week emptied.
    std::vector<double> weekClicks, weekWheel, emptyClicks, emptyWheel;
    for (int round = 0; round < rounds; ++round)
    {
        for (bool busy : {true, false})
        {
            WX_CLEAR_ARRAY(g_document.events);
            if (busy)
                FillWeek(monday);
            Show(frame, calendar, {page, bare});
            calendar->ShowDate(monday);
            WaitUntilIdle();
            const wxSize size = calendar->GetClientSize();
            (busy ? weekClicks : emptyClicks)
                .push_back(CpuOf(At(calendar, wxPoint(size.x / 2, size.y / 2)) + "click 1"));
            (busy ? weekWheel : emptyWheel)
                .push_back(CpuOf(At(calendar, wxPoint(size.x / 2, size.y / 2)) + "click --repeat 10 --delay 30 " +
                                 (round % 2 ? "4" : "5")));
        }
    }

    std::printf("%d articles, %d rounds; CPU ms until idle; ratios: median (first-last decile) of the rounds'\n",
                articles, rounds);
    PrintRatioLine("stock page: row click", stock.row, "bare virtual list", reference.row);
    PrintRatioLine("stock page: header click", stock.header, "bare virtual list", reference.header);
    PrintRatioLine("stock page: ten wheel steps", stock.wheel, "bare virtual list", reference.wheel);
    PrintRatioLine("busy week: click in the grid", weekClicks, "empty week", emptyClicks);
    PrintRatioLine("busy week: ten wheel steps", weekWheel, "empty week", emptyWheel);

    StopGuiBench(frame);
    return 0;
}
