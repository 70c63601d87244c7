// Stock CSV import and export, each beside Python's csv module doing the same in the same run:
// reading the file into rows, and writing those rows. Every import round runs in a fresh process
// (ours and Python's alike), so that no heap warmed by an earlier round flatters either side;
// rounds alternate between the two so that the machine's load falls on both alike.
// Goal: an import replacing a stock within 0.5 x Python's read.
//   bench_csv [articles] [rounds]      (default 50000 articles, 11 rounds)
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
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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

// The reference, one fresh interpreter per round: "read" reads the file into new rows, "replace"
// first holds the rows of one reading and times a second one that lets them go. It prints the
// microseconds and the rows read.
const char k_python[] = R"(
import csv, sys, time
command, path = sys.argv[1], sys.argv[2]
def read():
    with open(path, newline='', encoding='cp1252') as f:
        return list(csv.reader(f, delimiter=';'))
rows = read() if command == 'replace' else []
start = time.perf_counter()
rows = read()
microseconds = round((time.perf_counter() - start) * 1e6)
print('%d %d' % (microseconds, len(rows)), flush=True)
)";

const char k_pythonWrite[] = R"(
import csv, sys, time
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter=';'))
start = time.perf_counter()
with open(sys.argv[2], 'w', newline='', encoding='cp1252') as f:
    csv.writer(f, delimiter=';', lineterminator='\r\n').writerows(rows)
print('%d %d' % (round((time.perf_counter() - start) * 1e6), len(rows)), flush=True)
)";

// One timed round in a child process: its two numbers, and its peak resident memory.
struct CRound
{
    bool ok = false;
    double ms = 0;
    long count = 0;
    long peakKb = 0;
};

CRound RunProcess(const std::vector<std::string>& args)
{
    CRound round;
    int out[2];
    if (pipe(out) != 0)
        return round;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    FILE* answer = fdopen(out[0], "r");
    long microseconds = 0;
    // Whole numbers: the C library reads reals with the locale's separator.
    if (answer && std::fscanf(answer, "%ld %ld", &microseconds, &round.count) == 2)
    {
        round.ok = true;
        round.ms = microseconds / 1000.0;
    }
    if (answer)
        std::fclose(answer);
    int status = 0;
    struct rusage usage = {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        round.ok = false;
    round.peakKb = usage.ru_maxrss;
    return round;
}

// A child round of ours: "--import PATH" into an empty stock, "--replace PATH ARTICLES" over a
// stock of that many articles built beforehand, as a document's stock would be.
int Child(const char* mode, const char* path, int articles)
{
    std::setlocale(LC_ALL, "");
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    CDocument doc;
    if (std::strcmp(mode, "--replace") == 0)
        FillStock(doc, articles);
    bool ok = false;
    const double ms = TimeMs([&] { ok = doc.ImportStock(path); });
    std::printf("%ld %ld\n", static_cast<long>(ms * 1000), static_cast<long>(doc.stock.GetCount()));
    return ok ? 0 : 1;
}

struct CFigures
{
    std::vector<double> ours;
    std::vector<double> reference;
    std::vector<double> oursKb;
    std::vector<double> referenceKb;
};

std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes(file.IsOpened() ? static_cast<size_t>(file.Length()) : 0, '\0');
    if (!bytes.empty())
        bytes.resize(file.Read(&bytes[0], bytes.size()));
    return bytes;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Line(const char* name, const std::vector<double>& values, const char* unit, int decimals = 2)
{
    const auto range = std::minmax_element(values.begin(), values.end());
    std::printf("  %-30s %9.*f %-3s (%.*f to %.*f)\n", name, decimals, Median(values), unit, decimals, *range.first,
                decimals, *range.second);
}

void Report(const char* name, const CFigures& figures, bool withReference)
{
    Line(name, figures.ours, "ms");
    if (!figures.oursKb.empty())
        Line("  peak resident memory", figures.oursKb, "kB", 0);
    if (!withReference)
        return;
    std::vector<double> ratios;
    for (size_t i = 0; i < figures.ours.size() && i < figures.reference.size(); ++i)
        ratios.push_back(figures.ours[i] / figures.reference[i]);
    Line("  Python", figures.reference, "ms");
    if (!figures.referenceKb.empty())
        Line("  Python's peak resident memory", figures.referenceKb, "kB", 0);
    Line("  ratio of each round", ratios, "");
}
}

int main(int argc, char** argv)
{
    if (argc == 4 && argv[1][0] == '-' && argv[1][1] == '-')
        return Child(argv[1], argv[2], std::atoi(argv[3]));
    const int articles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;

    std::setlocale(LC_ALL, "");
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    std::signal(SIGPIPE, SIG_IGN);

    const wxString path = wxFileName::CreateTempFileName("bench-csv");
    const wxString pythonPath = path + ".python";
    const std::string file(path.fn_str());
    CDocument source;
    FillStock(source, articles);
    source.ExportStock(path);
    const size_t size = static_cast<size_t>(wxFileName::GetSize(path).GetValue());
    const std::string self = "/proc/self/exe";
    const std::string count = std::to_string(articles);

    const bool withPython = RunProcess({"python3", "-c", k_python, "read", file}).ok;

    CFigures import;
    CFigures replace;
    CFigures exportStock;
    bool allImported = true;
    for (int round = 0; round < rounds; ++round)
    {
        // Each side goes first in every other round.
        for (int side = 0; side < 2; ++side)
        {
            if ((side + round) % 2 == 0)
            {
                const CRound empty = RunProcess({self, "--import", file, count});
                const CRound full = RunProcess({self, "--replace", file, count});
                allImported = allImported && empty.ok && full.ok && empty.count == articles && full.count == articles;
                import.ours.push_back(empty.ms);
                import.oursKb.push_back(empty.peakKb);
                replace.ours.push_back(full.ms);
                replace.oursKb.push_back(full.peakKb);
            }
            else if (withPython)
            {
                const CRound empty = RunProcess({"python3", "-c", k_python, "read", file});
                const CRound full = RunProcess({"python3", "-c", k_python, "replace", file});
                import.reference.push_back(empty.ms);
                import.referenceKb.push_back(empty.peakKb);
                replace.reference.push_back(full.ms);
                replace.referenceKb.push_back(full.peakKb);
            }
        }
        exportStock.ours.push_back(TimeMs([&] { source.ExportStock(path); }));
        if (withPython)
            exportStock.reference.push_back(
                RunProcess({"python3", "-c", k_pythonWrite, file, std::string(pythonPath.fn_str())}).ms);
    }

    std::printf("stock CSV: %d articles, %zu bytes, %d rounds, imports in fresh processes: median (lowest to "
                "highest)\n",
                articles, size, rounds);
    if (!withPython)
        std::printf("  python3 not found: no reference figures\n");
    Report("import into an empty stock", import, withPython);
    Report("import replacing the stock", replace, withPython);
    Report("export", exportStock, withPython);
    std::printf("  %s\n", allImported ? "every round imported every article" : "A ROUND FAILED");
    if (withPython)
        std::printf("  Python's writer wrote %s bytes\n", FileBytes(path) == FileBytes(pythonPath) ? "the same" : "other");
    wxRemoveFile(path);
    if (withPython)
        wxRemoveFile(pythonPath);
    return allImported ? 0 : 1;
}
