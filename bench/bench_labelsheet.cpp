// A full label sheet printed into a PDF through the program's printout: every one of the 64 slots holds a
// label of the shipped database, and a format prints those of its grid. Two roads, each beside an empty
// sheet on the same road in the same run (the labels' own cost is the difference):
// - GTK's print path, as the program prints (the print dialog answered at once with GTK's print-to-file
//   printer, which gives the printout a context of 300 dpi), from the print command to a PDF that can be
//   read;
// - the printout alone drawn at 600 dpi onto a PDF surface of cairo (what the print path does for each
//   page, without the dialog and the print job).
// Goal: under 2 s for a full A4 sheet at 600 dpi. Run under an X server (xvfb-run -a) from build/bin;
// prints medians and the spread (first to last decile) in milliseconds.
#include "bench/benchapp.h"
#include "bench/benchtiming.h"
#include "labels/label.h"
#include "labels/labelformat.h"
#include "labels/labelimages.h"
#include "labels/pageview.h"
#include "labels/sheetprintout.h"
#include "model/productdatabase.h"
#include "tests/gui/printdialog.h"

#include <wx/dcgraph.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/printdlg.h>

#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
int g_runs = 7;
int g_resolution = 0; // what the print framework measured on the printer

// The printout of the sheet view, noting the printer context's resolution.
class CNotingPrintout : public CSheetPrintout
{
public:
    using CSheetPrintout::CSheetPrintout;
    bool OnPrintPage(int page) override
    {
        int y = 0;
        GetPPIPrinter(&g_resolution, &y);
        return CSheetPrintout::OnPrintPage(page);
    }
};

long FileSize(const wxString& path)
{
    return static_cast<long>(wxFileName::GetSize(path).ToULong());
}

bool PdfReadable(const wxString& path)
{
    const std::string command = "pdfinfo '" + std::string(path.utf8_str()) + "' >/dev/null 2>&1";
    return wxFileName::FileExists(path) && std::system(command.c_str()) == 0;
}

// As the sheet view prints, with the print dialog answered at once; until the PDF can be read.
void PrintSheet(CPageView& view, const wxString& pdf)
{
    printtest::CPrintDialogAnswer answer(pdf);
    view.printData.SetPaperId(wxPAPER_A4);
    view.printData.SetOrientation(CurrentLabelFormat().orientation == 1 ? wxPORTRAIT : wxLANDSCAPE);
    wxPrintDialogData dialogData(view.printData);
    wxPrinter printer(&dialogData);
    CNotingPrintout printout(view);
    if (!printer.Print(nullptr, &printout, true))
        std::fprintf(stderr, "the sheet did not print\n");
    while (!PdfReadable(pdf))
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(1);
    }
}

// The printout of the sheet drawn at 600 dpi onto one A4 page of a PDF file, in the format's orientation.
void DrawSheetAt600(CPageView& view, const wxString& pdf)
{
    const CLabelFormat& format = CurrentLabelFormat();
    const double points = 72 / 25.4;
    cairo_surface_t* surface =
        cairo_pdf_surface_create(pdf.utf8_str(), format.pageWidth * points, format.pageHeight * points);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0 / 600, 72.0 / 600);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        CNotingPrintout printout(view);
        printout.SetDC(&dc);
        printout.SetPPIPrinter(600, 600);
        printout.OnPrintPage(1);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

CFigure Measure(const std::function<void()>& run)
{
    return MeasureFigure(g_runs, run);
}

void Print(const char* road, const char* name, int labels, const CFigure& full, const CFigure& reference,
           const wxString& pdf)
{
    std::printf("%-6s %-22s %2d labels at %4d dpi: %7.1f (%.1f to %.1f)  empty sheet %6.1f (%.1f to %.1f)  "
                "labels %6.1f  ratio %.2f  PDF %ld kB\n",
                road, name, labels, g_resolution, full.median, full.low, full.high, reference.median, reference.low,
                reference.high, full.median - reference.median, full.median / reference.median, FileSize(pdf) / 1024);
}

}

int main(int argc, char** argv)
{
    if (argc > 1)
        g_runs = std::max(3, std::atoi(argv[1]));
    if (!StartBenchToolkit(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    InitLabelFormats();
    printtest::UseFilePrinterOnly();
    if (!CLabel::LoadTables() || !CLabel::LoadPictograms() || !CLabel::LoadLogo())
        std::fprintf(stderr, "the database did not load\n");

    auto* frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxPoint(0, 0), wxSize(600, 700));
    auto* view = new CPageView(frame);
    auto* empty = new CPageView(frame);
    frame->Show();
    // Every slot a product of its own, in table order (64 products ship).
    const int products = g_productTable.GetNumberRows() - 1;
    for (int slot = 0; slot < SHEET_SLOT_COUNT; ++slot)
        view->slots[slot].SetProduct(1 + slot % products);

    const wxString folder = wxFileName::GetTempDir();
    const wxString pdf = wxFileName(folder, wxString::Format("tessaroc-bench-%d.pdf", static_cast<int>(getpid())))
                             .GetFullPath();
    std::printf("median of %d runs, spread from the first to the last decile, milliseconds\n", g_runs);
    for (const char* name : {"Avery 105 x 35 mm", "Avery 99,1 x 42,3 mm", "Valdric 95 x 135 mm",
                             "Valdric 135 x 95 mm"})
    {
        g_labelFormatIndex = FindLabelFormat(name);
        const CLabelFormat& format = CurrentLabelFormat();
        const int labels = format.columns * format.rows;
        CFigure reference = Measure([&] { DrawSheetAt600(*empty, pdf); });
        CFigure full = Measure([&] { DrawSheetAt600(*view, pdf); });
        Print("cairo", name, labels, full, reference, pdf);
        reference = Measure([&] { PrintSheet(*empty, pdf); });
        full = Measure([&] { PrintSheet(*view, pdf); });
        Print("GTK", name, labels, full, reference, pdf);
    }
    wxRemoveFile(pdf);
    frame->Destroy();
    ClearDatabaseImages();
    StopBenchToolkit();
    return 0;
}
