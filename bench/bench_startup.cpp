// Start-up beside the toolkit's hello-world window (bench_hello), each run a fresh process, in rounds of
// three: the hello-world window, the program's empty start, the program opening a document of that many
// stock articles (a tenth as many bookings). Each is timed until its window bears its title and until
// the process is idle (300 ms without CPU time after the title), and counted in CPU time until then.
// Prints medians and the median and deciles of the per-round ratios. Run under an X server:
// xvfb-run -a bench_startup [articles] [rounds] [program]; articles default to 20,000, rounds to 5, the
// program to the tessaroc beside this benchmark (bench_hello beside it too).
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "model/document.h"
#include "tests/model/largedocument.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
struct CStart
{
    double title = -1; // ms from the start until the title
    double idle = -1;  // ms from the start until the last CPU time used before 300 quiet ms
    double cpu = -1;   // CPU ms used until idle
};

// Starts a program, waits for a window with the title, then for the process to be idle; -1 figures
// after 60 s.
CStart Start(Display* display, const std::string& program, const std::string& document, const char* title)
{
    CStart result;
    std::vector<std::string> args = {program};
    if (!document.empty())
        args.push_back(document);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = SpawnProcess(args);
    if (child <= 0)
        return result;
    for (;;)
    {
        const double elapsed = Since(start);
        // Timed from its title, whether the window is mapped yet or not.
        if (FindTitledWindow(display, DefaultRootWindow(display), title, 0, None, false))
        {
            result.title = elapsed;
            break;
        }
        if (elapsed > 60000 || waitpid(child, nullptr, WNOHANG) == child)
            break;
        usleep(2000);
    }
    double idle = 0;
    long ticks = 0;
    if (result.title >= 0 && WaitProcessIdle(child, start, 60000, idle, ticks))
    {
        result.idle = idle;
        result.cpu = TicksMs(ticks);
    }
    StopProcess(child);
    return result;
}

std::vector<double> Of(const std::vector<CStart>& starts, double CStart::*figure)
{
    std::vector<double> values;
    for (const CStart& start : starts)
        values.push_back(start.*figure);
    return values;
}
}

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const int articles = BenchArgument(argc, argv, 1, 20000);
    const int runs = BenchArgument(argc, argv, 2, 5);
    const std::string folder = BenchFolder(argv[0]);
    const std::string program = argc > 3 ? argv[3] : folder + "/tessaroc";
    const std::string hello = folder + "/bench_hello";
    Display* display = OpenBenchDisplay();
    if (!display)
        return 1;

    // A private home: no options file, so the empty start opens nothing.
    wxInitializer init;
    const wxString home = wxFileName::CreateTempFileName("bench-start");
    wxRemoveFile(home);
    wxFileName::Mkdir(home);
    setenv("HOME", home.fn_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").fn_str(), 1);
    const wxString path = home + "/labo.tqx";
    {
        CDocument doc;
        FillLargeDocument(doc, articles, articles / 10);
        if (!doc.Save(path))
            return 1;
    }

    std::vector<CStart> hellos, empties, documents;
    for (int i = 0; i < runs; ++i)
    {
        hellos.push_back(Start(display, hello, std::string(), "Bonjour"));
        empties.push_back(Start(display, program, std::string(), "Sans titre.tqx - Tessaroc"));
        documents.push_back(Start(display, program, std::string(path.fn_str()), "labo.tqx - Tessaroc"));
        for (const CStart* start : {&hellos.back(), &empties.back(), &documents.back()})
            if (start->idle < 0)
            {
                std::fprintf(stderr, "a window did not get its title or its process did not settle\n");
                return 1;
            }
    }
    std::printf("start-up, %d rounds of fresh processes; a document of %d articles, %d bookings; ratios: median "
                "(first-last decile) of the rounds'\n",
                runs, articles, articles / 10);
    PrintRatioLine("empty start: title", Of(empties, &CStart::title), "hello-world: title", Of(hellos, &CStart::title));
    PrintRatioLine("empty start: idle", Of(empties, &CStart::idle), "hello-world: idle", Of(hellos, &CStart::idle));
    PrintRatioLine("empty start: CPU until idle", Of(empties, &CStart::cpu), "hello-world: CPU", Of(hellos, &CStart::cpu));
    PrintRatioLine("document: title", Of(documents, &CStart::title), "hello-world: title", Of(hellos, &CStart::title));
    PrintRatioLine("document: idle", Of(documents, &CStart::idle), "hello-world: idle", Of(hellos, &CStart::idle));
    XCloseDisplay(display);
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
