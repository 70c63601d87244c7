// One keystroke in the label search box with the completions of the shipped database: the text grows by a
// character through GTK's own editing (as a key press does) and the completion filters its list for it,
// beside the same keystroke in the same box without completions (the entry alone). GTK shows the popup
// itself a fixed moment after the last key; that wait is not counted. The search that Enter runs is timed
// too, beside a comparison of the text with one key. Goal: under 10 ms a keystroke. Run under an X server
// (xvfb-run -a) from build/bin; prints medians and the spread (first to last decile) in milliseconds.
#include "bench/benchapp.h"
#include "bench/benchtiming.h"
#include "labels/label.h"
#include "labels/labelslogic.h"
#include "model/productdatabase.h"
#include "ui/searchbox.h"

#include <wx/frame.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
int g_rounds = 20;

// Each character of the words typed into the box, one keystroke timed at a time; the box emptied between
// words.
CFigure TypeWords(CMySearchBox* box, bool complete)
{
    const wxString words[] = {wxS("acétone"), "hydroxyde de sodium", "200-662-2", wxS("éthanol"), "sulfate"};
    GtkEntry* entry = GTK_ENTRY(box->GetHandle());
    GtkEntryCompletion* completion = gtk_entry_get_completion(entry);
    std::vector<double> times;
    for (int round = 0; round < g_rounds; ++round)
    {
        for (const wxString& word : words)
        {
            box->ChangeValue(wxString());
            for (wxUniChar c : word)
            {
                const std::string utf8(wxString(c).utf8_str());
                const auto start = std::chrono::steady_clock::now();
                int position = gtk_editable_get_position(GTK_EDITABLE(entry));
                gtk_editable_insert_text(GTK_EDITABLE(entry), utf8.c_str(), -1, &position);
                gtk_editable_set_position(GTK_EDITABLE(entry), position);
                if (complete && completion)
                    gtk_entry_completion_complete(completion);
                while (gtk_events_pending())
                    gtk_main_iteration_do(FALSE);
                times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                    .count());
            }
        }
    }
    return DecileFigure(times);
}

void Print(const char* what, const CFigure& figure, const CFigure& reference)
{
    std::printf("%-40s %7.3f (%.3f to %.3f)  reference %7.3f (%.3f to %.3f)  ratio %.2f\n", what, figure.median,
                figure.low, figure.high, reference.median, reference.low, reference.high,
                figure.median / reference.median);
}
}

int main(int argc, char** argv)
{
    if (argc > 1)
        g_rounds = std::max(3, std::atoi(argv[1]));
    if (!StartBenchToolkit(argc, argv))
        return 1;
    if (!CLabel::LoadTables())
        std::fprintf(stderr, "the database did not load\n");
    wxArrayString keys;
    std::vector<int> rows;
    BuildSearchKeys(g_productTable, keys, rows);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "search", wxPoint(0, 0), wxSize(400, 100));
    auto* bare = new CMySearchBox(frame, wxString());
    auto* completing = new CMySearchBox(frame, wxString());
    bare->SetSize(0, 0, 256, -1);
    completing->SetSize(0, 40, 256, -1);
    completing->AutoComplete(keys);
    frame->Show();
    for (int i = 0; i < 50; ++i)
        wxYield();

    std::printf("%zu keys; %d rounds of five words, one keystroke at a time; milliseconds\n", keys.size(), g_rounds);
    const CFigure reference = TypeWords(bare, false);
    const CFigure completed = TypeWords(completing, true);
    Print("keystroke with the completions", completed, reference);

    const wxString texts[] = {wxS("acétone"), "200-662-2", "Dichloro",
                              wxS("Tartrate double de sodium et de potassium")};
    const auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> search, compare;
    for (int round = 0; round < g_rounds * 50; ++round)
    {
        for (const wxString& text : texts)
        {
            auto start = std::chrono::steady_clock::now();
            volatile int found = FindSearchKey(keys, text);
            search.push_back(since(start));
            start = std::chrono::steady_clock::now();
            volatile int same = keys[0].CmpNoCase(text);
            compare.push_back(since(start));
            (void)found;
            (void)same;
        }
    }
    Print("search on Enter (whole keys, case ignored)", DecileFigure(search), DecileFigure(compare));

    frame->Destroy();
    StopBenchToolkit();
    return 0;
}
