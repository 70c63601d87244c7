// Saving and loading a large document (20,000 stock articles, 2,000 bookings).
// - Save, in this process: beside a bare write of the same bytes (goal: within 2 x).
// - Load, each run in a fresh process, paired with a bare expat parse of the same file in another
//   fresh process (goal: within 2.5 x), and the peak memory that the load adds (goal: at most
//   4 x the file's size), with what stays resident once the load is over.
// Usage: bench_document [runs]; bench_document --make FILE writes the document only.
#include "bench/benchtiming.h"
#include "model/document.h"
#include "platform/safefile.h"
#include "tests/model/largedocument.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const int k_articles = 20000;
const int k_bookings = 2000;

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* key)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, status))
    {
        if (std::strncmp(line, key, length) == 0 && line[length] == ':')
            value = std::atol(line + length + 1);
    }
    std::fclose(status);
    return value;
}

// The peak resident size starts again from the current one.
void ResetPeak()
{
    FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs)
    {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The file through expat with no handlers, read as the document reader reads it.
bool BareParse(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    bool ok = true;
    size_t block = 64 * 1024;
    for (;;)
    {
        void* buffer = XML_GetBuffer(parser, static_cast<int>(block));
        const ssize_t n = buffer ? read(fd, buffer, block) : -1;
        if (n < 0 || XML_ParseBuffer(parser, static_cast<int>(n), n == 0) != XML_STATUS_OK)
        {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        block = std::min<size_t>(block * 2, 4 * 1024 * 1024);
    }
    XML_ParserFree(parser);
    close(fd);
    return ok;
}

// One measurement in this (fresh) process: "ms peak-added-kB resident-added-kB".
int Child(const char* mode, const char* path)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    const long before = StatusKb("VmRSS");
    ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    CDocument doc;
    if (std::strcmp(mode, "--expat") == 0)
        ok = BareParse(path);
    else
        ok = doc.Load(path) && doc.stock.size() == static_cast<size_t>(k_articles);
    const double ms = Since(start);
    std::printf("%d %.3f %ld %ld\n", ok ? 1 : 0, ms, StatusKb("VmHWM") - before, StatusKb("VmRSS") - before);
    return ok ? 0 : 1;
}

struct CRun
{
    bool ok = false;
    double ms = 0;
    long peakKb = 0;
    long residentKb = 0;
};

CRun RunChild(const char* self, const char* mode, const wxString& path)
{
    CRun run;
    const std::string command = std::string(self) + " " + mode + " '" + std::string(path.fn_str()) + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return run;
    int ok = 0;
    if (std::fscanf(out, "%d %lf %ld %ld", &ok, &run.ms, &run.peakKb, &run.residentKb) == 4)
        run.ok = ok == 1;
    pclose(out);
    return run;
}

template <typename Field>
std::vector<double> Figures(const std::vector<CRun>& runs, Field field)
{
    std::vector<double> values;
    for (const CRun& run : runs)
        values.push_back(field(run));
    std::sort(values.begin(), values.end());
    return values;
}

void PrintFigure(const char* what, const std::vector<double>& values, const char* unit)
{
    std::printf("  %-34s median %9.1f %s  (min %.1f, max %.1f)\n", what, values[values.size() / 2], unit,
                values.front(), values.back());
}
}

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    if (argc == 3 && argv[1][0] == '-' && std::strcmp(argv[1], "--make") != 0)
        return Child(argv[1], argv[2]);

    wxInitializer init;
    if (!init.IsOk())
        return 1;
    CDocument source;
    FillLargeDocument(source, k_articles, k_bookings);
    if (argc == 3)
    {
        const bool saved = source.Save(argv[2]);
        return saved ? 0 : 1;
    }
    const int runs = argc == 2 ? std::max(1, std::atoi(argv[1])) : 7;
    const wxString path = wxFileName::CreateTempFileName("bench-doc");

    // Save, in this process.
    bool saved = true;
    const double saveMs = MedianMs(runs, [&] { saved = source.Save(path) && saved; });
    source.CloseLock();
    std::string bytes;
    ReadWholeFile(path, bytes, nullptr);
    const wxString copy = path + ".copie";
    const double plainWriteMs = MedianMs(runs, [&] {
        wxFFile file(copy, "wb");
        file.Write(bytes.data(), bytes.size());
        file.Close();
    });
    const double safeWriteMs = MedianMs(runs, [&] { SafeWriteFile(copy, bytes, nullptr); });
    wxRemoveFile(copy);

    std::printf("document: %d stock articles, %d bookings, %zu bytes (%.1f MB)%s\n", k_articles, k_bookings,
                bytes.size(), bytes.size() / 1e6, saved ? "" : " -- SAVE FAILED");
    std::printf("save, median of %d in this process\n", runs);
    std::printf("  save                          %8.1f ms\n", saveMs);
    std::printf("  bare write (fwrite)           %8.1f ms  save = %.2f x (goal 2 x)\n", plainWriteMs,
                saveMs / plainWriteMs);
    std::printf("  bare safe write (fsync)       %8.1f ms  save = %.2f x\n", safeWriteMs, saveMs / safeWriteMs);

    // Load, each run a fresh process, paired with the bare parse.
    std::vector<CRun> loads, parses;
    std::vector<double> ratios;
    bool ok = true;
    for (int i = 0; i < runs; ++i)
    {
        parses.push_back(RunChild(argv[0], "--expat", path));
        loads.push_back(RunChild(argv[0], "--load", path));
        ok = ok && parses.back().ok && loads.back().ok;
        ratios.push_back(loads.back().ms / parses.back().ms);
    }
    std::sort(ratios.begin(), ratios.end());
    const double mb = bytes.size() / 1e6;
    std::printf("load, %d fresh processes each, in pairs%s\n", runs, ok ? "" : " -- A RUN FAILED");
    const std::vector<double> parseMs = Figures(parses, [](const CRun& r) { return r.ms; });
    const std::vector<double> loadMs = Figures(loads, [](const CRun& r) { return r.ms; });
    PrintFigure("bare expat parse", parseMs, "ms");
    PrintFigure("load", loadMs, "ms");
    std::printf("  load / bare parse, per pair     median %9.2f x   (min %.2f, max %.2f; goal 2.5 x)\n",
                ratios[ratios.size() / 2], ratios.front(), ratios.back());
    std::printf("  throughput: bare parse %.1f MB/s, load %.1f MB/s\n", mb / (parseMs[parseMs.size() / 2] / 1000),
                mb / (loadMs[loadMs.size() / 2] / 1000));
    const std::vector<double> peak = Figures(loads, [](const CRun& r) { return r.peakKb / 1024.0; });
    const std::vector<double> resident = Figures(loads, [](const CRun& r) { return r.residentKb / 1024.0; });
    const std::vector<double> parsePeak = Figures(parses, [](const CRun& r) { return r.peakKb / 1024.0; });
    PrintFigure("peak memory added by the load", peak, "MB");
    std::printf("  peak added / file size          median %9.2f x   (goal 4 x)\n", peak[peak.size() / 2] / mb);
    PrintFigure("resident after the load", resident, "MB");
    PrintFigure("peak added by the bare parse", parsePeak, "MB");
    wxRemoveFile(path);
    return ok ? 0 : 1;
}
