// The product database and one label: loading the whole database beside the program (tables, pictograms,
// logo), and composing and drawing one label at 600 dpi and at the screen's size. Each figure stands beside
// a reference measured in turn with it, round after round: the bare read and JPEG decode of the same files
// for the load, an empty 600 dpi page (bitmap, context, white fill) for a label, and the same label drawn
// again for the first label after the images were loaded (which also scales its pictograms to the size
// drawn). Goals: the load within 1.5 x the read and decode; the first label within 2 x a later one.
// Run under an X server (xvfb-run) from build/bin, optionally with the number of rounds (15); prints the
// medians and deciles in milliseconds and the median and deciles of the per-round ratios.
#include "bench/benchapp.h"
#include "bench/benchtiming.h"
#include "labels/label.h"
#include "labels/labelformat.h"
#include "labels/labelimages.h"
#include "model/productdatabase.h"
#include "platform/programfile.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/uilocale.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
int g_rounds = 15;

void Print(const char* what, const CRatioFigure& figure)
{
    std::printf("%-44s %7.1f ms (%.1f to %.1f)  reference %7.1f ms (%.1f to %.1f)  ratio %.2f (%.2f to %.2f)\n",
                what, figure.ours.median, figure.ours.low, figure.ours.high, figure.reference.median,
                figure.reference.low, figure.reference.high, figure.ratio.median, figure.ratio.low,
                figure.ratio.high);
}

// The same files read and decoded without the loader: bytes of every table, every pictogram and the logo
// decoded by the image library.
void ReadAndDecodeAlone()
{
    wxArrayString tables;
    wxDir::GetAllFiles(ProductTablesFolder(), &tables, "*.csv", wxDIR_FILES);
    std::vector<char> bytes;
    for (const wxString& path : tables)
    {
        wxFFile file(path, "rb");
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Read(bytes.data(), bytes.size());
    }
    wxArrayString images;
    wxDir::GetAllFiles(PictogramFolder(), &images, "*.jpg", wxDIR_FILES);
    for (const wxString& path : images)
        wxImage(path, wxBITMAP_TYPE_JPEG);
    wxImage(ProgramFile("Images/download_image.png"), wxBITMAP_TYPE_PNG);
}

void LoadDatabase()
{
    if (!CLabel::LoadTables() || !CLabel::LoadPictograms() || !CLabel::LoadLogo())
        std::fprintf(stderr, "the database did not load\n");
}

// A page of one label at `dpi`; `draw` runs on its millimetre context.
void PageAt(double dpi, const std::function<void(wxGraphicsContext*)>& draw)
{
    const CLabelFormat& f = CurrentLabelFormat();
    const double scale = dpi / 25.4;
    wxBitmap bitmap(static_cast<int>(f.labelWidth * scale), static_cast<int>(f.labelHeight * scale), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    gc->Scale(scale, scale);
    draw(gc.get());
}

// The label of that product row composed and drawn on a page of its own.
void DrawProductAt(int row, double dpi)
{
    PageAt(dpi, [row](wxGraphicsContext* gc) {
        CLabel composed;
        composed.SetProduct(row);
        const CLabelFormat& f = CurrentLabelFormat();
        composed.Draw(0, 0, f.labelWidth, f.labelHeight, gc);
    });
}
}

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    if (argc > 1)
        g_rounds = std::max(3, std::atoi(argv[1]));
    wxInitAllImageHandlers();
    InitLabelFormats();

    std::printf("%d rounds: median (deciles) of each, ratio median (deciles) of the rounds\n", g_rounds);
    Print("load tables, pictograms, logo / read+decode", MeasureRatio(g_rounds, LoadDatabase, ReadAndDecodeAlone));

    const int acetone = g_productTable.FindRowNoCase(PRODUCT_NAME, wxS("Acétone"));
    const int permanganate = g_productTable.FindRowNoCase(PRODUCT_NAME, "Permanganate de potassium");
    for (int format : {3, 5, 0})
    {
        g_labelFormatIndex = format;
        for (int row : {acetone, permanganate})
        {
            const wxString name = wxString::Format("%s, %s", g_productTable.GetValue(row, PRODUCT_NAME),
                                                   g_labelFormats[format].name);
            Print((name + ", 600 dpi / empty page").utf8_str(),
                  MeasureRatio(
                      g_rounds, [row] { DrawProductAt(row, 600); },
                      [] { PageAt(600, [](wxGraphicsContext*) {}); }));
            // The first label after the images were loaded, beside the same label drawn again.
            for (double dpi : {96.0, 600.0})
            {
                const CRatioFigure first = RatioFigure(g_rounds, [row, dpi](double& ours, double& reference) {
                    CLabel::LoadPictograms();
                    CLabel::LoadLogo();
                    ours = ElapsedMs([row, dpi] { DrawProductAt(row, dpi); });
                    reference = ElapsedMs([row, dpi] { DrawProductAt(row, dpi); });
                });
                Print(wxString::Format("  first after loading / later, %g dpi", dpi).utf8_str(), first);
            }
        }
    }

    ClearDatabaseImages();
    StopBenchToolkit();
    return 0;
}
