// Procedures page: `bench_manippage [procedures] [rounds]` (5,000 and 9 by default): time to fill the list
// and to re-sort it on a header click, each until the visible rows are painted. References measured in
// the same run: for the fill, the toolkit's bare virtual list given the same rows (the document's
// procedures, in its order, their fields as texts) (and, for scale, a plain report list filled row by
// row, which the page does not use); for the sort, the bare sort of the same names by code points.
// Run under an X server (xvfb-run); prints medians, the spread of each figure and the ratios.
#include "bench/benchgui.h"
#include "bench/benchtiming.h"
#include "planning/manipchildview.h"
#include "planning/maniplistctrl.h"

#include <wx/frame.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
int g_manips = 5000;
int g_rounds = 9;

void FillManips()
{
    std::mt19937 random(5000);
    std::uniform_int_distribution<int> number(0, 9999);
    const wxString words[] = {"Dosage", wxS("Électrolyse"), "Titrage", "Chromatographie", "Distillation",
                              "Filtration", wxS("Réaction"), "Pile", "Spectre", "Synthèse"};
    const wxString levels[] = {wxS("6 ème"), wxS("5 ème"), wxS("4 ème"), wxS("3 ème"), "2 nde", wxS("1 ère"),
                               "Terminale"};
    const wxString users[] = {"Marie", "Paul", "Administrateur", wxS("Hélène")};
    for (int i = 0; i < g_manips; ++i)
    {
        auto* manip = new CManip;
        manip->name = wxString::Format("%s %d", words[number(random) % 10], number(random));
        manip->level = levels[number(random) % 7];
        manip->userName = users[number(random) % 4];
        // One in ten without a date: the sort must still be a strict order.
        if (number(random) % 10 == 0)
            manip->date = wxDateTime();
        else
            manip->date = wxDateTime(1, wxDateTime::Jan, 2020) + wxDateSpan::Days(number(random) % 2000);
        g_document.manips.Add(manip);
    }
}

struct Figure
{
    double median;
    double low;
    double high;
};

// Runs the action g_rounds times, each until the list has painted what it shows.
Figure Time(const std::function<void()>& action, wxWindow* list)
{
    std::vector<double> times;
    for (int round = 0; round < g_rounds; ++round)
        times.push_back(TimeUntilPainted(action, list));
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// The toolkit alone: rows appended in the document's order with their texts, no sorted insertion.
void FillBareList(wxListCtrl* list)
{
    list->Freeze();
    list->DeleteAllItems();
    long row = 0;
    for (CManip* manip : g_document.manips)
    {
        list->InsertItem(row, manip->name);
        list->SetItem(row, 1, manip->level);
        list->SetItem(row, 2, manip->date.IsValid() ? manip->date.FormatDate() : wxString("-"));
        list->SetItem(row, 3, manip->userName);
        list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(manip));
        ++row;
    }
    list->Thaw();
}

// The toolkit alone: a virtual list given rows (the procedures), their fields as texts.
class CBareVirtualList : public wxListCtrl
{
public:
    explicit CBareVirtualList(wxWindow* parent)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL)
    {
    }

    void SetRows(const CManipArray& manips)
    {
        rows.assign(manips.begin(), manips.end());
        SetItemCount(0);
        SetItemCount(static_cast<long>(rows.size()));
        Refresh();
    }

protected:
    wxString OnGetItemText(long row, long column) const override
    {
        const CManip* manip = rows[static_cast<size_t>(row)];
        switch (column)
        {
        case 0:
            return manip->name;
        case 1:
            return manip->level;
        case 2:
            return manip->date.IsValid() ? manip->date.FormatDate() : wxString("-");
        default:
            return manip->userName;
        }
    }

private:
    std::vector<const CManip*> rows;
};

void Print(const char* what, const Figure& figure, const char* reference, const Figure& base)
{
    std::printf("%-22s %6.1f ms (%5.1f-%5.1f)   %-22s %6.1f ms (%5.1f-%5.1f)   ratio %5.2f\n", what,
                figure.median, figure.low, figure.high, reference, base.median, base.low, base.high,
                figure.median / base.median);
}
}

int main(int argc, char** argv)
{
    g_manips = BenchArgument(argc, argv, 1, 5000);
    g_rounds = BenchArgument(argc, argv, 2, 9);
    if (!StartGuiBench(argc, argv))
        return 1;
    FillManips();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxDefaultPosition, wxSize(1200, 800));
    auto* page = new CManipChildView(frame);
    auto* bare = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    auto* bareVirtual = new CBareVirtualList(frame);
    for (const char* heading : {"Nom", "Niveau", "Date", "Utilisateur"})
    {
        bare->AppendColumn(heading);
        bareVirtual->AppendColumn(heading);
    }
    frame->Show();
    page->SetSize(frame->GetClientSize());
    bare->SetSize(frame->GetClientSize());
    bareVirtual->SetSize(frame->GetClientSize());
    ShowAndWait(page);
    wxWindow* list = page->GetList();

    // Both windows lie at the same place; each measure shows only the one it times.
    bare->Hide();
    const Figure fill = Time([page] { page->InitDialog(); }, list);
    std::vector<Figure> sorts;
    const int columns[] = {0, 1, 2, 3};
    for (int column : columns)
        sorts.push_back(Time([list, column] { ClickColumn(list, column); }, list));
    page->Hide();
    bareVirtual->Hide();
    ShowAndWait(bare);
    const Figure bareFill = Time([bare] { FillBareList(bare); }, bare);
    bare->Hide();
    ShowAndWait(bareVirtual);
    const Figure virtualFill = Time(
        [bareVirtual] {
            bareVirtual->Freeze();
            bareVirtual->SetRows(g_document.manips);
            bareVirtual->Thaw();
        },
        bareVirtual);
    std::vector<wxString> names;
    for (const CManip* manip : g_document.manips)
        names.push_back(manip->name);
    const Figure bareSort = Time(
        [&names] {
            std::vector<wxString> sorted = names;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
        },
        bareVirtual);

    std::printf("%d procedures, median of %d rounds (fastest-slowest)\n", g_manips, g_rounds);
    Print("fill:", fill, "bare virtual list:", virtualFill);
    Print("", fill, "plain list filled:", bareFill);
    for (size_t i = 0; i < sorts.size(); ++i)
    {
        char what[40];
        std::snprintf(what, sizeof what, "header click, col %d:", columns[i]);
        Print(what, sorts[i], "names by code points:", bareSort);
    }

    StopGuiBench(frame);
    return 0;
}
