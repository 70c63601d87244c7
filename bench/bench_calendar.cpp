// Calendar grid over the years of a busy laboratory: `bench_calendar [bookings] [rounds]` (10,000 and 15,
// in clusters of overlaps): the layout of every booking (sort, slots, boxes) beside a bare key sort of the
// same array (the bookings' start times, sorted with std::sort), and one drag step (a mouse move
// while stretching a booking: the step, then the week painted) beside the paint of that week alone and of an
// empty week, all drawn into a bitmap as the paint handler draws on screen (GTK paints the window itself
// later, on its own clock). Run under an X server (xvfb-run); prints medians and spreads in milliseconds.
#include "bench/benchapp.h"
#include "bench/benchtiming.h"
#include "model/document.h"
#include "planning/calendarlayout.h"
#include "planning/calendarview.h"
#include "platform/busycursor.h"
#include "platform/gui/gtkstyle.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
int g_bookings = 10000;
int g_rounds = 15;

// Median of the rounds, with the first and last quartile as the spread.
CFigure Measure(int rounds, const std::function<void()>& prepare, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
    {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() / 4], times[times.size() * 3 / 4]};
}

void Print(const char* what, const CFigure& figure, const CFigure* reference = nullptr)
{
    std::printf("%-44s %8.3f ms  [%.3f - %.3f]", what, figure.median, figure.low, figure.high);
    if (reference && reference->median > 0)
        std::printf("  x%.2f", figure.median / reference->median);
    std::printf("\n");
}

// Five school years from September 2022: about ten bookings a school day between 08:00 and 18:00, most of
// them overlapping, and now and then a cluster of twelve at once.
void FillCalendar(std::mt19937& random)
{
    for (int colour = 0; colour < 4; ++colour)
    {
        auto* user = new CUser;
        user->name = wxString::Format("Professeur %d", colour);
        user->level = 1;
        user->colour = colour;
        g_document.users.Add(user);
    }
    wxDateTime day(1, wxDateTime::Sep, 2022);
    int made = 0;
    while (made < g_bookings)
    {
        const int weekDay = day.GetWeekDay();
        if (weekDay != wxDateTime::Sun && weekDay != wxDateTime::Sat)
        {
            const bool cluster = random() % 15 == 0;
            const int count = cluster ? 12 : 6 + static_cast<int>(random() % 8);
            for (int i = 0; i < count && made < g_bookings; ++i, ++made)
            {
                auto* event = new CEvent;
                event->name = wxString::Format("TP %d", made);
                event->location = wxString::Format("Salle %d", static_cast<int>(random() % 6));
                const int start = cluster ? 600 : 480 + static_cast<int>(random() % 20) * 30;
                event->start = AtMinuteOfDay(day, start);
                event->end = AtMinuteOfDay(day, start + 60 + static_cast<int>(random() % 5) * 30);
                event->user = g_document.users[random() % g_document.users.size()];
                event->teacher = event->user->name;
                event->status = static_cast<int>(random() % 7);
                g_document.events.Add(event);
            }
        }
        day += wxDateSpan::Day();
    }
}

// The reference: the bookings ordered by their start time alone, a plain key sort.
void BareKeySort(CEventArray& events)
{
    std::vector<std::pair<wxLongLong_t, CEvent*>> keys;
    keys.reserve(events.size());
    for (CEvent* event : events)
        keys.emplace_back(event->start.GetValue().GetValue(), event);
    std::sort(keys.begin(), keys.end(),
              [](const std::pair<wxLongLong_t, CEvent*>& a, const std::pair<wxLongLong_t, CEvent*>& b) {
                  return a.first < b.first;
              });
    for (size_t i = 0; i < keys.size(); ++i)
        events[i] = keys[i].second;
}

void Shuffle(CEventArray& events, std::mt19937& random)
{
    for (size_t i = events.size(); i > 1; --i)
        std::swap(events[i - 1], events[random() % i]);
}

void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    window->GetEventHandler()->ProcessEvent(event);
}
}

int main(int argc, char** argv)
{
    g_bookings = BenchArgument(argc, argv, 1, 10000);
    g_rounds = BenchArgument(argc, argv, 2, 15);
    if (!StartBenchToolkit(argc, argv))
        return 1;
    InstallGtkStyle();

    std::mt19937 random(4101);
    g_document.Clear();
    g_document.AddDefaultUser();
    FillCalendar(random);

    // A busy week in the middle of the five years.
    const wxDateTime shown(16, wxDateTime::Mar, 2025);
    CCalendarGrid grid;
    grid.SetGridTop(24);
    grid.shownDate = shown;
    grid.UpdateColumns();
    grid.LayoutCells(1000);

    std::printf("%d bookings, %d rounds each: median [first - last quartile], ratio to the reference\n",
                static_cast<int>(g_document.events.size()), g_rounds);
    CEventArray& events = g_document.events;
    const CFigure sortShuffled =
        Measure(g_rounds, [&] { Shuffle(events, random); }, [&] { BareKeySort(events); });
    const CFigure layoutShuffled =
        Measure(g_rounds, [&] { Shuffle(events, random); }, [&] { grid.LayoutEvents(events); });
    const CFigure sortSorted = Measure(g_rounds, [] {}, [&] { BareKeySort(events); });
    const CFigure layoutSorted = Measure(g_rounds, [] {}, [&] { grid.LayoutEvents(events); });
    Print("reference: bare key sort, shuffled", sortShuffled);
    Print("layout (sort, slots, boxes), shuffled", layoutShuffled, &sortShuffled);
    Print("reference: bare key sort, in order", sortSorted);
    Print("layout (sort, slots, boxes), in order", layoutSorted, &sortSorted);

    // The grid in a window as large as a maximised one, the week shown.
    CBusyCursorScope::s_enabled = true;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxDefaultPosition, wxSize(1280, 900));
    auto* view = new CCalendarView(frame);
    frame->Show();
    view->SetSize(frame->GetClientSize());
    while (!view->IsShownOnScreen())
        wxYield();
    wxTheApp->ProcessPendingEvents();
    view->ShowDate(shown);
    view->SetScrollPos(wxVERTICAL, 300);

    // The grid's own reload: the same layout under the busy cursor.
    const CFigure reloadView = Measure(g_rounds, [&] { Shuffle(events, random); }, [&] { view->ReloadEvents(); });

    const wxSize size = view->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    const CFigure paintWeek = Measure(g_rounds, [] {}, [&] { view->Render(memory); });

    // Pressing the bottom edge of the first booking of Wednesday, then moving down and up by half hours.
    CEvent* stretched = nullptr;
    for (CEvent* event : events)
        if (view->ColumnOfDate(event->start) == 3 && !event->box.IsEmpty())
        {
            stretched = event;
            break;
        }
    if (!stretched)
    {
        std::fprintf(stderr, "no booking shown on Wednesday\n");
        return 1;
    }
    const int scroll = view->GetScrollPos(wxVERTICAL);
    wxPoint press(stretched->box.x + stretched->box.width / 2, stretched->box.GetBottom() - 2 - scroll);
    SendMouse(view, wxEVT_LEFT_DOWN, press, true);
    SendMouse(view, wxEVT_MOTION, press + wxPoint(0, 25), true);
    if (!view->IsDragging() || view->GetSelected() != stretched)
    {
        std::fprintf(stderr, "the drag did not start\n");
        return 1;
    }
    int step = 0;
    const CFigure dragStep = Measure(g_rounds, [] {}, [&] {
        ++step;
        SendMouse(view, wxEVT_MOTION, press + wxPoint(0, 20 * (1 + step % 4)), true);
        view->Render(memory);
    });
    SendMouse(view, wxEVT_LEFT_UP, press, false);

    g_document.Clear();
    g_document.AddDefaultUser();
    view->ShowDate(shown);
    const CFigure paintEmpty = Measure(g_rounds, [] {}, [&] { view->Render(memory); });

    std::printf("window %d x %d, the week of %s\n", size.x, size.y, (const char*)shown.FormatISODate().utf8_str());
    Print("grid reload (busy cursor), shuffled", reloadView, &sortShuffled);
    Print("reference: paint of an empty week", paintEmpty);
    Print("reference: paint of the week", paintWeek, &paintEmpty);
    Print("drag step: move, layout and paint of the week", dragStep, &paintWeek);

    memory.SelectObject(wxNullBitmap);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    g_document.Clear();
    StopBenchToolkit();
    return 0;
}
