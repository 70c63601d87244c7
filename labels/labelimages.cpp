#include "labels/labelimages.h"

#include "labels/label.h"
#include "platform/gui/cairocontext.h"
#include "platform/gui/messagebox.h"
#include "platform/programfile.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

wxBitmap g_pictogramBitmaps[PICTOGRAM_SLOTS];
wxBitmap g_logoBitmap;
double g_logoAspect = 1.0;

const wxBitmap* PictogramBitmap(int slot)
{
    if (slot < 1 || slot >= PICTOGRAM_SLOTS || !g_pictogramBitmaps[slot].IsOk())
        return nullptr;
    return &g_pictogramBitmaps[slot];
}

namespace
{
struct CScaledImage
{
    wxBitmap source; // holds the source's data, so that its address keeps naming it
    wxSize size;
    wxGraphicsBitmap scaled;
    wxGraphicsRenderer* renderer;
};

// A sheet shows a few images at one or two sizes; zooming makes new sizes, the old ones age out.
const size_t k_scaledImagesKept = 24;

std::deque<CScaledImage>& ScaledImages()
{
    static std::deque<CScaledImage> images;
    return images;
}

wxGraphicsBitmap ScaledCopy(wxGraphicsContext* gc, const wxBitmap& source, const wxSize& size)
{
    wxBitmap scaled(size, 24);
    {
        wxMemoryDC dc(scaled);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> painter(wxGraphicsContext::Create(dc));
        painter->DrawBitmap(source, 0, 0, size.x, size.y);
    }
    return gc->CreateBitmap(scaled);
}
}

void DrawDatabaseImage(wxGraphicsContext* gc, const wxBitmap& bitmap, double x, double y, double width,
                       double height)
{
    if (!gc || !bitmap.IsOk() || width <= 0 || height <= 0)
        return;
    // A printed sheet holds each image once, whole: the printer scales it at its own resolution.
    const bool whole = DrawsIntoDocument(gc);
    double dw = width, dh = 0, ew = 0, eh = height;
    gc->GetTransform().TransformDistance(&dw, &dh);
    gc->GetTransform().TransformDistance(&ew, &eh);
    wxSize size(static_cast<int>(std::lround(std::hypot(dw, dh))),
                static_cast<int>(std::lround(std::hypot(ew, eh))));
    if (whole)
        size = bitmap.GetSize();
    // Drawn larger than the image itself, too small to matter, or with a transparent ground that a copy
    // on white would lose: the context scales it as it is.
    else if (size.x < 2 || size.y < 2 || size.x >= bitmap.GetWidth() || size.y >= bitmap.GetHeight() ||
             bitmap.HasAlpha())
    {
        gc->DrawBitmap(bitmap, x, y, width, height);
        return;
    }
    std::deque<CScaledImage>& images = ScaledImages();
    wxGraphicsRenderer* renderer = gc->GetRenderer();
    auto found = std::find_if(images.begin(), images.end(), [&](const CScaledImage& image) {
        return image.source.GetRefData() == bitmap.GetRefData() && image.size == size && image.renderer == renderer;
    });
    if (found == images.end())
    {
        if (images.size() >= k_scaledImagesKept)
            images.pop_front();
        images.push_back({bitmap, size, whole ? gc->CreateBitmap(bitmap) : ScaledCopy(gc, bitmap, size), renderer});
        found = images.end() - 1;
    }
    gc->DrawBitmap(found->scaled, x, y, width, height);
}

bool LoadPictogramsFrom(const wxString& folder)
{
    for (wxBitmap& bitmap : g_pictogramBitmaps)
        bitmap = wxNullBitmap;
    const int rows = g_pictogramTable.GetNumberRows();
    if (rows > PICTOGRAM_SLOTS)
        ShowMessageBox(wxString::Format(wxS("Le fichier Pictogrammes.csv compte %d pictogrammes, %d au plus sont lus : "
                                            "les lignes après la %de sont ignorées."),
                                        rows - 1, PICTOGRAM_SLOTS - 1, PICTOGRAM_SLOTS - 1),
                       wxOK | wxICON_EXCLAMATION);
    const int last = std::min(rows, static_cast<int>(PICTOGRAM_SLOTS));
    for (int i = 1; i < last; ++i)
    {
        const wxString name = PictogramFileName(g_pictogramTable.GetValue(i, PICTOGRAM_FILE));
        if (name.empty())
            continue;
        // The toolkit reports an image that does not load.
        wxImage image;
        if (!image.LoadFile(wxFileName(folder, name).GetFullPath(), wxBITMAP_TYPE_JPEG) || !image.IsOk())
            return false;
        g_pictogramBitmaps[i] = wxBitmap(image);
    }
    return true;
}

bool LoadLogoFrom(const wxString& path)
{
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return false;
    g_logoBitmap = wxBitmap(image);
    if (image.GetHeight() > 0)
        g_logoAspect = static_cast<double>(image.GetWidth()) / image.GetHeight();
    return true;
}

bool CLabel::LoadPictograms()
{
    return LoadPictogramsFrom(PictogramFolder());
}

bool CLabel::LoadLogo()
{
    return LoadLogoFrom(ProgramFile(wxString("Images") + wxFILE_SEP_PATH + "download_image.png"));
}
