// Start-up of the program with the large document (20,000 stock articles, 2,000 bookings) beside an
// empty start, each run a fresh process, in pairs: the time from starting the program until its
// window bears the document's title. Goal: the document shown within 2 x the empty start.
// Run under an X server: xvfb-run -a bench_startup [runs] [program]; the program defaults to the
// tessaroc beside this benchmark.
#include "model/document.h"
#include "tests/model/largedocument.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// True when a window below `window` has exactly this title.
bool HasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name)
    {
        const bool same = std::strcmp(name, title) == 0;
        XFree(name);
        if (same)
            return true;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i)
        found = HasTitle(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

// Milliseconds from the start of the program until a window has the title; -1 after 60 s.
double TimeToTitle(Display* display, const std::string& program, const std::string& document, const char* title)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (document.empty())
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), document.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    double ms = -1;
    for (;;)
    {
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (HasTitle(display, DefaultRootWindow(display), title))
        {
            ms = elapsed;
            break;
        }
        if (elapsed > 60000 || waitpid(child, nullptr, WNOHANG) == child)
            break;
        usleep(2000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return ms;
}

void Print(const char* what, std::vector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-32s median %8.2f %s  (min %.2f, max %.2f)\n", what, values[values.size() / 2], unit,
                values.front(), values.back());
}
}

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::string program = argc > 2 ? argv[2] : std::string();
    if (program.empty())
    {
        const std::string self = argv[0];
        const size_t slash = self.rfind('/');
        program = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/tessaroc";
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 1;
    }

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
        FillLargeDocument(doc, 20000, 2000);
        if (!doc.Save(path))
            return 1;
    }

    std::vector<double> empty, document, ratios;
    for (int i = 0; i < runs; ++i)
    {
        empty.push_back(TimeToTitle(display, program, std::string(), "Sans titre.tqx - Tessaroc"));
        document.push_back(TimeToTitle(display, program, std::string(path.fn_str()), "labo.tqx - Tessaroc"));
        if (empty.back() < 0 || document.back() < 0)
        {
            std::fprintf(stderr, "the window did not get its title\n");
            return 1;
        }
        ratios.push_back(document.back() / empty.back());
    }
    std::printf("start-up until the window's title is set, %d fresh processes each, in pairs\n", runs);
    Print("empty start", empty, "ms");
    Print("with the document (17.7 MB)", document, "ms");
    Print("document / empty, per pair", ratios, "x ");
    std::printf("  goal: 2 x\n");
    XCloseDisplay(display);
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
