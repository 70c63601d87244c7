// The program run by a benchmark as another process: started with its output dropped, its windows found by
// title on the X display, waited for until it is idle, and stopped.
#pragma once

#include "bench/benchtiming.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The folder of the benchmark's executable, where the program is built beside it.
inline std::string BenchFolder(const char* argv0)
{
    const std::string self = argv0;
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

// Windows come and go while the tree is walked: their errors are not the benchmark's.
inline int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The X display, or null with the reason said.
inline Display* OpenBenchDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
    else
        XSetErrorHandler(IgnoreXError);
    return display;
}

// Starts the command (looked up in PATH when it names no folder), its output dropped when `quiet`; -1 when
// it could not start.
inline pid_t SpawnProcess(const std::vector<std::string>& args, bool quiet = true)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
    {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Kills the process and reaps it; nothing for one that never started (kill(-1) would reach every process).
inline void StopProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A window below `window` whose title is exactly `title`: of the process `pid` as _NET_WM_PID (`pidAtom`)
// tells (any process when pid <= 0), and mapped when `shownOnly` (else once it bears the title); 0 when
// there is none.
inline Window FindTitledWindow(Display* display, Window window, const char* title, pid_t pid = 0,
                               Atom pidAtom = None, bool shownOnly = true)
{
    XWindowAttributes attributes = {};
    char* name = nullptr;
    if ((!shownOnly || (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)) &&
        XFetchName(display, window, &name) && name)
    {
        const bool same = std::strcmp(name, title) == 0;
        XFree(name);
        if (same)
        {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* value = nullptr;
            bool ours = pid <= 0;
            if (!ours && XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                            &after, &value) == Success && value)
            {
                ours = count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
                XFree(value);
            }
            if (ours)
                return window;
        }
    }
    else if (name)
        XFree(name);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindTitledWindow(display, children[i], title, pid, pidAtom, shownOnly);
    if (children)
        XFree(children);
    return found;
}

// Waits until the process has used no CPU time for 300 ms, until `limitMs` after `start` at the most: the
// milliseconds from `start` to the end of its last busy slot, and its CPU ticks then. False once it is gone
// or when it did not settle.
inline bool WaitProcessIdle(pid_t pid, std::chrono::steady_clock::time_point start, double limitMs, double& idleMs,
                            long& ticks)
{
    ticks = ProcessTicks(pid);
    idleMs = Since(start);
    while (ticks >= 0 && Since(start) < limitMs)
    {
        usleep(10000);
        const long now = ProcessTicks(pid);
        if (now != ticks)
        {
            ticks = now;
            idleMs = Since(start);
        }
        else if (Since(start) - idleMs >= 300)
            return true;
    }
    return false;
}
