// Stock CSV import and export of 50,000 articles, beside a bare read of the same file's bytes.
// Goal: the import within 4 x the bare read.
#include "bench/benchtiming.h"
#include "model/document.h"
#include "model/table.h"
#include "model/utils.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
const int k_articles = 50000;
const int k_runs = 9;

double MedianMs(const std::function<void()>& run)
{
    return ::MedianMs(k_runs, run);
}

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
}

int main()
{
    std::setlocale(LC_ALL, "");
    wxInitializer init;
    if (!init.IsOk())
        return 1;

    const wxString path = wxFileName::CreateTempFileName("bench-csv");
    CDocument source;
    FillStock(source);

    const double exportMs = MedianMs([&] { source.ExportStock(path); });

    wxFFile probe(path, "rb");
    const size_t size = static_cast<size_t>(probe.Length());
    probe.Close();
    std::vector<char> bytes(size);
    const double readMs = MedianMs([&] {
        wxFFile file(path, "rb");
        file.Read(bytes.data(), bytes.size());
    });

    wxString text;
    const double decodeMs = MedianMs([&] { ReadTextFile(text, path); });

    const double loadMs = MedianMs([&] {
        CTable table;
        table.LoadCSV(path);
    });

    CDocument imported;
    const double importMs = MedianMs([&] { imported.ImportStock(path); });

    std::printf("stock CSV: %d articles, %zu bytes, median of %d runs\n", k_articles, size, k_runs);
    std::printf("  bare read of the bytes   %8.2f ms\n", readMs);
    std::printf("  ReadTextFile (decoded)   %8.2f ms\n", decodeMs);
    std::printf("  CTable::LoadCSV          %8.2f ms\n", loadMs);
    std::printf("  import                   %8.2f ms  (%.1f x the bare read; goal 4 x)\n", importMs,
                importMs / readMs);
    std::printf("  export                   %8.2f ms\n", exportMs);
    std::printf("  imported %zu articles\n", imported.stock.GetCount());
    wxRemoveFile(path);
    return imported.stock.GetCount() == static_cast<size_t>(k_articles) ? 0 : 1;
}
