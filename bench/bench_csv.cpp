// Stock CSV import through the real window, and export, each beside Python's csv module doing the same
// in the same run. An import round starts the program afresh (into an empty stock, or over a document of
// as many articles), picks "Importer..." in its file menu, answers the question and the file dialog as a
// user does (xdotool), and times from the Enter that takes the path until the report shows, and until
// the process is idle (300 ms without CPU time), with the CPU time it used from the Enter (from
// /proc/PID/stat); the part of it until the file dialog is gone is the toolkit's own. The reference is a fresh Python interpreter reading the file into a list of rows
// with its csv module, timed from its start to its exit. Rounds alternate ours and Python's, so that
// the machine's load falls on both alike; each figure is the median and the deciles of the ratios of
// the rounds. Goal: both imports within 1 x Python's read, at 50,000 and 500,000 rows.
//   xvfb-run -a bench_csv [articles] [rounds] [program]   (50000 articles, 5 rounds, the tessaroc beside it)
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "model/document.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <spawn.h>

#include <X11/Xlib.h>
#include <vector>

namespace
{
void FillStock(CDocument& doc, int articles)
{
    const wxString types[] = {"Consommable", wxS("Matériel")};
    const wxString rooms[] = {"Salle B12", wxS("Réserve"), "Labo 3"};
    for (int i = 0; i < articles; ++i)
    {
        CArticle* article = new CArticle;
        article->name = wxString::Format(wxS("Éprouvette %d mL"), i);
        if (i % 10 == 0)
            article->name += "; lot"; // quoted on write
        article->count = i % 250;
        article->threshold = i % 7;
        article->provider = i % 3 ? "Verrerie Dupont" : "Chimie & Co";
        article->reference = wxString::Format("REF-%06d", i);
        article->price = (i % 1000) / 7.0;
        article->type = types[i % 2];
        article->location = rooms[i % 3];
        article->comment = i % 5 ? wxString() : wxString(wxS("Bouchon \"rodé\", à ranger"));
        article->date = wxDateTime(1 + i % 28, static_cast<wxDateTime::Month>(i % 12), 2020 + i % 7);
        article->userName = "Marie";
        doc.stock.Add(article);
    }
}

double TimeMs(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The reference: the rows of the file read by the csv module, in a fresh interpreter.
const char k_python[] = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter=';'))
print(len(rows))
)";

const char k_pythonWrite[] = R"(
import csv, sys, time
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter=';'))
start = time.perf_counter()
with open(sys.argv[2], 'w', newline='', encoding='cp1252') as f:
    csv.writer(f, delimiter=';', lineterminator='\r\n').writerows(rows)
print('%d' % round((time.perf_counter() - start) * 1e6), flush=True)
)";

// A command run to its end: true when it exited with 0.
bool Run(const std::vector<std::string>& args)
{
    const pid_t pid = SpawnProcess(args, true);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A fresh interpreter from its start to its exit: wall and CPU milliseconds; false when it failed.
bool RunPython(const std::string& path, double& wallMs, double& cpuMs)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = SpawnProcess({"python3", "-c", k_python, path}, true);
    int status = 0;
    struct rusage usage = {};
    if (pid <= 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    wallMs = Since(start);
    cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    return true;
}

class CScreen
{
public:
    explicit CScreen(Display* display) : m_display(display), m_pid(XInternAtom(display, "_NET_WM_PID", False)) {}

    // Waits until the process shows a window with that title; 0 after `limitMs` or once it is gone.
    Window Wait(pid_t pid, const char* title, double limitMs = 600000)
    {
        const auto start = std::chrono::steady_clock::now();
        while (Since(start) < limitMs && kill(pid, 0) == 0)
        {
            if (const Window window = FindTitledWindow(m_display, DefaultRootWindow(m_display), title, pid, m_pid))
                return window;
            usleep(2000);
        }
        return 0;
    }

    // Waits until the process shows no window with that title; false after `limitMs` or once it is gone.
    bool WaitGone(pid_t pid, const char* title, double limitMs = 600000)
    {
        const auto start = std::chrono::steady_clock::now();
        while (Since(start) < limitMs && kill(pid, 0) == 0)
        {
            if (!FindTitledWindow(m_display, DefaultRootWindow(m_display), title, pid, m_pid))
                return true;
            usleep(2000);
        }
        return false;
    }

    static std::string Id(Window window) { return std::to_string(static_cast<unsigned long>(window)); }

private:
    Display* m_display;
    Atom m_pid;
};

// xdotool's keys and clicks: real X events through XTEST.
bool Keys(Window window, const std::vector<std::string>& keys)
{
    Run({"xdotool", "windowactivate", "--sync", CScreen::Id(window)});
    std::vector<std::string> args = {"xdotool", "key", "--delay", "60"};
    args.insert(args.end(), keys.begin(), keys.end());
    return Run(args);
}

struct CImportRound
{
    bool ok = false;
    double dialogMs = 0; // from the Enter until the file dialog is gone
    double reportMs = 0; // from the Enter until the report shows
    double idleMs = 0;   // from the Enter until the last CPU time before 300 quiet ms
    double cpuMs = 0;    // CPU time from the Enter until idle
};

// One import through the window of a fresh program; `document` empty for an empty stock.
CImportRound ImportThroughWindow(CScreen& screen, const std::string& program, const std::string& document,
                                 const std::string& title, const std::string& csv)
{
    CImportRound round;
    std::vector<std::string> args = {program};
    if (!document.empty())
        args.push_back(document);
    const pid_t pid = SpawnProcess(args, true);
    if (pid <= 0)
        return round;
    auto step = [&]() -> bool {
        const Window main = screen.Wait(pid, title.c_str(), 120000);
        double idleMs = 0;
        long ticks = 0;
        if (!main || !WaitProcessIdle(pid, std::chrono::steady_clock::now(), 600000, idleMs, ticks))
            return false;
        // The "Articles" tab, then "Importer..." in the file menu (its fifth item).
        const std::string id = CScreen::Id(main);
        Run({"xdotool", "windowactivate", "--sync", id});
        Run({"xdotool", "mousemove", "--window", id, "310", "50", "click", "1"});
        Run({"xdotool", "mousemove", "--window", id, "40", "15", "click", "1"});
        if (!WaitProcessIdle(pid, std::chrono::steady_clock::now(), 600000, idleMs, ticks))
            return false;
        Run({"xdotool", "key", "--delay", "60", "Down", "Down", "Down", "Down", "Down", "Return"});
        if (!document.empty())
        {
            const Window question = screen.Wait(pid, "Tessaroc", 60000);
            if (!question || !Keys(question, {"Return"}))
                return false;
        }
        const Window dialog = screen.Wait(pid, "Importer", 60000);
        if (!dialog || !WaitProcessIdle(pid, std::chrono::steady_clock::now(), 600000, idleMs, ticks))
            return false;
        if (!Keys(dialog, {"ctrl+l", "ctrl+a"}) || !Run({"xdotool", "type", "--delay", "5", csv}) ||
            !WaitProcessIdle(pid, std::chrono::steady_clock::now(), 600000, idleMs, ticks))
            return false;
        // Timed from the Enter that takes the path.
        const long before = ProcessTicks(pid);
        const auto start = std::chrono::steady_clock::now();
        if (!Run({"xdotool", "key", "Return"}))
            return false;
        if (!screen.WaitGone(pid, "Importer"))
            return false;
        round.dialogMs = Since(start);
        if (!screen.Wait(pid, "Tessaroc"))
            return false;
        round.reportMs = Since(start);
        if (!WaitProcessIdle(pid, start, 600000, round.idleMs, ticks))
            return false;
        round.cpuMs = TicksMs(ticks - before);
        return true;
    };
    round.ok = step();
    StopProcess(pid);
    return round;
}

struct CImportFigures
{
    std::vector<double> dialog, report, idle, cpu;
    void Add(const CImportRound& round)
    {
        dialog.push_back(round.dialogMs);
        report.push_back(round.reportMs);
        idle.push_back(round.idleMs);
        cpu.push_back(round.cpuMs);
    }
};

void PrintImport(const char* what, const CImportFigures& ours, const std::vector<double>& pythonWall,
                 const std::vector<double>& pythonCpu)
{
    std::printf("%s\n", what);
    PrintRatioLine("  Enter until the report", ours.report, "Python, start to exit", pythonWall);
    PrintRatioLine("  of which the file dialog", ours.dialog, "Python, start to exit", pythonWall);
    PrintRatioLine("  Enter until idle", ours.idle, "Python, start to exit", pythonWall);
    PrintRatioLine("  CPU from Enter until idle", ours.cpu, "Python's CPU", pythonCpu);
}

std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes(file.IsOpened() ? static_cast<size_t>(file.Length()) : 0, '\0');
    if (!bytes.empty())
        bytes.resize(file.Read(&bytes[0], bytes.size()));
    return bytes;
}

// Python's writer on the rows of the file: microseconds, -1 when it failed.
double PythonWriteMs(const std::string& in, const std::string& out)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> args = {"python3", "-c", k_pythonWrite, in, out};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    long microseconds = -1;
    if (FILE* answer = fdopen(pipeEnds[0], "r"))
    {
        if (std::fscanf(answer, "%ld", &microseconds) != 1)
            microseconds = -1;
        std::fclose(answer);
    }
    else
        close(pipeEnds[0]);
    if (spawned == 0)
        waitpid(pid, nullptr, 0);
    return microseconds < 0 ? -1 : microseconds / 1000.0;
}
}

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const int articles = BenchArgument(argc, argv, 1, 50000);
    const int rounds = BenchArgument(argc, argv, 2, 5);
    const std::string program = argc > 3 ? argv[3] : BenchFolder(argv[0]) + "/tessaroc";
    Display* display = OpenBenchDisplay();
    if (!display)
        return 1;
    if (!Run({"xdotool", "version"}) || !Run({"python3", "-c", "import csv"}))
    {
        std::fprintf(stderr, "bench_csv needs xdotool and python3\n");
        return 1;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    std::signal(SIGPIPE, SIG_IGN);

    // A private home: no options file, so an empty start opens nothing. A window manager gives the
    // focus to the newest window, as on a desktop.
    const wxString home = wxFileName::CreateTempFileName("bench-csv");
    wxRemoveFile(home);
    wxFileName::Mkdir(home);
    setenv("HOME", home.fn_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").fn_str(), 1);
    const pid_t manager = SpawnProcess({"matchbox-window-manager", "-use_titlebar", "no"}, true);

    const wxString path = home + "/Stock.csv";
    const wxString documentPath = home + "/labo.tqx";
    const wxString pythonPath = path + ".python";
    const std::string file(path.fn_str());
    CDocument source;
    source.AddDefaultUser();
    FillStock(source, articles);
    if (!source.ExportStock(path) || !source.Save(documentPath))
        return 1;
    source.CloseLock();
    const size_t size = static_cast<size_t>(wxFileName::GetSize(path).GetValue());

    CScreen screen(display);
    CImportFigures empty, replace;
    std::vector<double> pythonWall, pythonCpu;
    std::vector<double> exportOurs, exportPython;
    bool allDone = true;
    for (int round = 0; round < rounds && allDone; ++round)
    {
        // Python goes first in every other round.
        for (int side = 0; side < 2; ++side)
        {
            if ((side + round) % 2 == 0)
            {
                const CImportRound intoEmpty =
                    ImportThroughWindow(screen, program, std::string(), "Sans titre.tqx - Tessaroc", file);
                const CImportRound over = ImportThroughWindow(screen, program, std::string(documentPath.fn_str()),
                                                              "labo.tqx - Tessaroc", file);
                allDone = allDone && intoEmpty.ok && over.ok;
                empty.Add(intoEmpty);
                replace.Add(over);
            }
            else
            {
                double wall = 0, cpu = 0;
                allDone = allDone && RunPython(file, wall, cpu);
                pythonWall.push_back(wall);
                pythonCpu.push_back(cpu);
            }
        }
        CDocument exporting;
        FillStock(exporting, articles);
        exportOurs.push_back(TimeMs([&] { exporting.ExportStock(path + ".ours"); }));
        exportPython.push_back(PythonWriteMs(file, std::string(pythonPath.fn_str())));
    }
    if (!allDone)
    {
        std::fprintf(stderr, "a round failed: a window did not show, or the process did not settle\n");
        return 1;
    }

    std::printf("stock CSV: %d articles, %zu bytes, %d rounds of fresh processes; ratios: median (first-last "
                "decile) of the rounds'\n",
                articles, size, rounds);
    PrintImport("import into an empty stock, through the window", empty, pythonWall, pythonCpu);
    PrintImport("import replacing a stock of as many articles, through the window", replace, pythonWall, pythonCpu);
    PrintRatioLine("export, the function alone", exportOurs, "Python's writer", exportPython);
    std::printf("  Python's writer wrote %s bytes\n",
                FileBytes(path + ".ours") == FileBytes(pythonPath) ? "the same" : "other");
    if (manager > 0)
    {
        kill(manager, SIGTERM);
        waitpid(manager, nullptr, 0);
    }
    XCloseDisplay(display);
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
