// The product database and one label: loading the whole database beside the program (tables, pictograms,
// logo), and composing and drawing one label at 600 dpi. Each figure stands beside a reference measured
// in the same run: the bare read and JPEG decode of the same files for the load, an empty 600 dpi page
// (bitmap, context, white fill) for the label; a label drawn first after the images were loaded also pays
// for scaling its pictograms once. Goals: load under 150 ms, label under 50 ms.
// Run under an X server (xvfb-run) from build/bin; prints medians and spreads in milliseconds.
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
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
const int k_runs = 15;

CFigure Measure(const std::function<void()>& run)
{
    return MeasureFigure(k_runs, run);
}

void Print(const char* what, const CFigure& figure, const CFigure& reference)
{
    std::printf("%-34s %7.1f ms (deciles %.1f to %.1f)  reference %7.1f ms (%.1f to %.1f)  ratio %.2f\n", what,
                figure.median, figure.low, figure.high, reference.median, reference.low, reference.high,
                figure.median / reference.median);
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

// A page of one label at 600 dpi; `draw` runs on its millimetre context.
void Page600(const std::function<void(wxGraphicsContext*)>& draw)
{
    const CLabelFormat& f = CurrentLabelFormat();
    const double scale = 600 / 25.4;
    wxBitmap bitmap(static_cast<int>(f.labelWidth * scale), static_cast<int>(f.labelHeight * scale), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    gc->Scale(scale, scale);
    draw(gc.get());
}

// The label of that product row composed and drawn on a page of its own at 600 dpi.
void DrawProductAt600(int row)
{
    Page600([row](wxGraphicsContext* gc) {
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
    wxInitAllImageHandlers();
    InitLabelFormats();

    std::printf("median of %d runs\n", k_runs);
    const CFigure reference = Measure(ReadAndDecodeAlone);
    const CFigure load = Measure(LoadDatabase);
    Print("load tables, pictograms, logo", load, reference);

    const int acetone = g_productTable.FindRowNoCase(PRODUCT_NAME, wxS("Acétone"));
    const int permanganate = g_productTable.FindRowNoCase(PRODUCT_NAME, "Permanganate de potassium");
    for (int format : {3, 5, 0})
    {
        g_labelFormatIndex = format;
        const CFigure empty = Measure([] { Page600([](wxGraphicsContext*) {}); });
        for (int row : {acetone, permanganate})
        {
            const CFigure label = Measure([row] { DrawProductAt600(row); });
            const wxString what = wxString::Format("%s, %s, 600 dpi", g_productTable.GetValue(row, PRODUCT_NAME),
                                                   g_labelFormats[format].name);
            Print(what.utf8_str(), label, empty);
            // The first label after the images were loaded scales each pictogram once.
            std::vector<double> first;
            for (int i = 0; i < 5; ++i)
            {
                CLabel::LoadPictograms();
                const auto start = std::chrono::steady_clock::now();
                DrawProductAt600(row);
                first.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            std::sort(first.begin(), first.end());
            std::printf("%-34s %7.1f ms (%.1f to %.1f)\n", "  the same, first after loading", first[2], first[0], first[4]);
        }
    }

    for (wxBitmap& bitmap : g_pictogramBitmaps)
        bitmap = wxNullBitmap;
    g_logoBitmap = wxNullBitmap;
    StopBenchToolkit();
    return 0;
}
