// Stock CSV import and export of 50,000 articles, each beside Python's csv module doing the same
// in the same run: reading the file into rows, and writing those rows. Rounds alternate between
// the two so that the machine's load falls on both alike. Goal: a ratio of at most 1.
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
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const int k_articles = 50000;
const int k_rounds = 11;

void FillStock(CDocument& doc)
{
    const wxString types[] = {"Consommable", wxS("Matériel")};
    const wxString rooms[] = {"Salle B12", wxS("Réserve"), "Labo 3"};
    for (int i = 0; i < k_articles; ++i)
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

// The reference: one Python process that times its csv module on request. "read" reads the file
// into new rows, "replace" also lets the rows read before go, "write" writes the rows read last.
const char k_python[] = R"(
import csv, sys, time
rows = []
for line in sys.stdin:
    command, path = line.rstrip('\n').split(' ', 1)
    start = time.perf_counter()
    if command == 'write':
        with open(path, 'w', newline='', encoding='cp1252') as f:
            csv.writer(f, delimiter=';', lineterminator='\r\n').writerows(rows)
    else:
        with open(path, newline='', encoding='cp1252') as f:
            got = list(csv.reader(f, delimiter=';'))
        if command == 'replace':
            rows = got
    microseconds = round((time.perf_counter() - start) * 1e6)
    rows = got if command == 'read' else rows
    print('%d %d' % (microseconds, len(rows)), flush=True)
)";

class CPython
{
public:
    CPython()
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execlp("python3", "python3", "-c", k_python, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_in = fdopen(toChild[1], "w");
        m_out = fdopen(fromChild[0], "r");
    }

    ~CPython()
    {
        if (m_in)
            fclose(m_in);
        if (m_out)
            fclose(m_out);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }

    // The time of one command in milliseconds, or a negative value when Python did not answer.
    double Run(const char* command, const wxString& path, long* rows = nullptr)
    {
        if (!m_in || !m_out)
            return -1;
        std::fprintf(m_in, "%s %s\n", command, static_cast<const char*>(path.utf8_str()));
        std::fflush(m_in);
        // Whole numbers: the C library reads reals with the locale's separator.
        long microseconds = 0;
        long count = 0;
        if (std::fscanf(m_out, "%ld %ld", &microseconds, &count) != 2)
            return -1;
        if (rows)
            *rows = count;
        return microseconds / 1000.0;
    }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

struct CFigures
{
    std::vector<double> ours;
    std::vector<double> reference;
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

void Report(const char* name, const CFigures& figures, bool withReference)
{
    const auto minmax = std::minmax_element(figures.ours.begin(), figures.ours.end());
    std::printf("  %-30s %8.2f ms  (%.2f to %.2f)", name, Median(figures.ours), *minmax.first, *minmax.second);
    if (!withReference)
    {
        std::printf("\n");
        return;
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < figures.ours.size(); ++i)
        ratios.push_back(figures.ours[i] / figures.reference[i]);
    const auto refRange = std::minmax_element(figures.reference.begin(), figures.reference.end());
    const auto ratioRange = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("\n  %-30s %8.2f ms  (%.2f to %.2f)\n", "  Python", Median(figures.reference), *refRange.first,
                *refRange.second);
    std::printf("  %-30s %8.2f     (%.2f to %.2f over the rounds)\n", "  ratio", Median(ratios), *ratioRange.first,
                *ratioRange.second);
}
}

int main()
{
    std::setlocale(LC_ALL, "");
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    std::signal(SIGPIPE, SIG_IGN);

    const wxString path = wxFileName::CreateTempFileName("bench-csv");
    const wxString pythonPath = path + ".python";
    CDocument source;
    FillStock(source);
    source.ExportStock(path);
    const size_t size = static_cast<size_t>(wxFileName::GetSize(path).GetValue());

    CPython python;
    long pythonRows = 0;
    const bool withPython = python.Run("read", path, &pythonRows) >= 0;

    CFigures import;
    CFigures replace;
    CFigures exportStock;
    size_t imported = 0;
    for (int round = 0; round < k_rounds; ++round)
    {
        {
            CDocument doc;
            import.ours.push_back(TimeMs([&] { doc.ImportStock(path); }));
            imported = doc.stock.GetCount();
            // Importing again replaces a whole stock: the old articles are deleted too.
            replace.ours.push_back(TimeMs([&] { doc.ImportStock(path); }));
        }
        exportStock.ours.push_back(TimeMs([&] { source.ExportStock(path); }));
        if (withPython)
        {
            import.reference.push_back(python.Run("read", path));
            replace.reference.push_back(python.Run("replace", path));
            exportStock.reference.push_back(python.Run("write", pythonPath));
        }
    }

    std::printf("stock CSV: %d articles, %zu bytes, %d rounds: median (lowest to highest)\n", k_articles, size,
                k_rounds);
    if (!withPython)
        std::printf("  python3 not found: no reference figures\n");
    Report("import into an empty stock", import, withPython);
    Report("import replacing the stock", replace, withPython);
    Report("export", exportStock, withPython);
    std::printf("  imported %zu articles", imported);
    if (withPython)
    {
        const bool same = FileBytes(path) == FileBytes(pythonPath);
        std::printf("; Python read %ld rows; its writer wrote %s bytes", pythonRows, same ? "the same" : "other");
    }
    std::printf("\n");
    wxRemoveFile(path);
    if (withPython)
        wxRemoveFile(pythonPath);
    return imported == static_cast<size_t>(k_articles) ? 0 : 1;
}
