#include "labels/labelimages.h"

#include "labels/label.h"
#include "platform/gui/cairocontext.h"
#include "platform/programfile.h"

#include <wx/bitmap.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <vector>

CDatabaseImage g_pictogramBitmaps[PICTOGRAM_SLOTS];
CDatabaseImage g_logoBitmap;
double g_logoAspect = 1.0;

namespace
{
wxString g_missingPictograms[PICTOGRAM_SLOTS];

// A sheet shows each image at one or two sizes; zooming makes new sizes, the old ones age out.
const size_t k_sizesKept = 6;

struct CSizedBitmap
{
    wxSize size;
    wxGraphicsRenderer* renderer;
    wxGraphicsBitmap bitmap;
};

// A file cut short still decodes, with a grey tail and a mere warning of the decoder: a whole JPEG starts
// with its start-of-image marker and ends with its end-of-image one (a few bytes of padding may follow).
bool IsWholeJpeg(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    for (size_t i = std::max<size_t>(2, bytes.size() - std::min<size_t>(bytes.size(), 66)); i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9)
            return true;
    return false;
}

bool ReadJpeg(const wxString& path, wxImage& image)
{
    // Our own message names the file; the toolkit's English box would not help.
    wxLogNull quiet;
    wxFFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb"))
        return false;
    const wxFileOffset length = file.Length();
    if (length <= 0)
        return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size() || !IsWholeJpeg(bytes))
        return false;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return image.LoadFile(stream, wxBITMAP_TYPE_JPEG) && image.IsOk();
}


// Each pixel of the target the mean of a block of `factor` x `factor` pixels of the source, for a plane of
// `channels` bytes a pixel; a remainder of rows or columns smaller than a block is left out.
template <int factor, int channels>
void ShrinkPlane(const unsigned char* source, int sourceWidth, unsigned char* target, int width, int height)
{
    const size_t sourceRow = static_cast<size_t>(sourceWidth) * channels;
    const size_t targetRow = static_cast<size_t>(width) * channels;
    // Column sums of one target row; each source row is read once, in order.
    std::vector<unsigned> sums(targetRow);
    for (int y = 0; y < height; ++y)
    {
        std::fill(sums.begin(), sums.end(), 0u);
        unsigned* sum = sums.data();
        for (int line = 0; line < factor; ++line)
        {
            const unsigned char* row = source + (static_cast<size_t>(y) * factor + line) * sourceRow;
            for (size_t x = 0; x < targetRow; x += channels)
            {
                const unsigned char* p = row + x * factor;
                for (int c = 0; c < channels; ++c)
                {
                    unsigned s = 0;
                    for (int k = 0; k < factor; ++k)
                        s += p[k * channels + c];
                    sum[x + c] += s;
                }
            }
        }
        unsigned char* out = target + static_cast<size_t>(y) * targetRow;
        for (size_t i = 0; i < targetRow; ++i)
            out[i] = static_cast<unsigned char>((sum[i] + factor * factor / 2) / (factor * factor));
    }
}

// The image shrunk by a whole factor, colours and transparency. Own code: the toolkit's ShrinkBy does the
// same three times slower, and its box-average scaling twice slower still.
template <int factor>
wxImage ShrinkImage(const wxImage& image)
{
    const int width = image.GetWidth() / factor, height = image.GetHeight() / factor;
    wxImage shrunk(width, height, false);
    ShrinkPlane<factor, 3>(image.GetData(), image.GetWidth(), shrunk.GetData(), width, height);
    if (image.HasAlpha())
    {
        shrunk.SetAlpha();
        ShrinkPlane<factor, 1>(image.GetAlpha(), image.GetWidth(), shrunk.GetAlpha(), width, height);
    }
    return shrunk;
}

// Images at least this wide and high get a quarter-size copy as they are read: the screen draws
// pictograms at a tenth of their size or less, and the first label drawn would otherwise pay for
// reading every pixel of each of them.
const int k_quarteredSide = 128;
}

struct CDatabaseImage::CData
{
    explicit CData(const wxImage& decoded)
    {
        levels.push_back(decoded);
        if (decoded.GetWidth() >= k_quarteredSide && decoded.GetHeight() >= k_quarteredSide)
            levels.push_back(ShrinkImage<4>(decoded));
    }

    // The smallest level at least as large as the size, halving the smallest one as far as needed.
    const wxImage& LevelFor(const wxSize& size)
    {
        while (levels.back().GetWidth() / 2 >= size.x && levels.back().GetHeight() / 2 >= size.y &&
               levels.back().GetWidth() >= 4 && levels.back().GetHeight() >= 4)
            levels.push_back(ShrinkImage<2>(levels.back()));
        for (size_t i = levels.size(); i-- > 1;)
            if (levels[i].GetWidth() >= size.x && levels[i].GetHeight() >= size.y)
                return levels[i];
        return levels.front();
    }

    std::vector<wxImage> levels;       // the image as decoded, then smaller copies
    std::vector<CSizedBitmap> bitmaps; // the oldest first
};

CDatabaseImage::CDatabaseImage(const wxImage& image)
{
    if (image.IsOk())
        data = std::make_shared<CData>(image);
}

CDatabaseImage::CDatabaseImage(const wxBitmap& bitmap)
{
    if (bitmap.IsOk())
        data = std::make_shared<CData>(bitmap.ConvertToImage());
}

bool CDatabaseImage::IsOk() const
{
    return data && data->levels.front().IsOk();
}

int CDatabaseImage::GetWidth() const
{
    return IsOk() ? data->levels.front().GetWidth() : 0;
}

int CDatabaseImage::GetHeight() const
{
    return IsOk() ? data->levels.front().GetHeight() : 0;
}

const wxImage& CDatabaseImage::GetImage() const
{
    static const wxImage none;
    return IsOk() ? data->levels.front() : none;
}

void CDatabaseImage::Draw(wxGraphicsContext* gc, double x, double y, double width, double height) const
{
    if (!gc || !IsOk() || width <= 0 || height <= 0)
        return;
    const wxImage& image = data->levels.front();
    double dw = width, dh = 0, ew = 0, eh = height;
    gc->GetTransform().TransformDistance(&dw, &dh);
    gc->GetTransform().TransformDistance(&ew, &eh);
    wxSize size(static_cast<int>(std::lround(std::hypot(dw, dh))), static_cast<int>(std::lround(std::hypot(ew, eh))));
    // A document holds each image once, whole; drawn larger than itself or too small to matter, the
    // context scales the whole image too.
    if (DrawsIntoDocument(gc) || size.x < 2 || size.y < 2 || size.x >= image.GetWidth() ||
        size.y >= image.GetHeight())
        size = image.GetSize();
    // A smaller copy (less than twice the size) is drawn as it is and the context takes it down the rest
    // of the way at little cost; the image itself is first scaled to the size by the box average, which
    // takes every source pixel into account so that fine lines of a pictogram stay.
    const wxImage& level = data->LevelFor(size);
    const bool asItIs = &level != &image || level.GetSize() == size;
    if (asItIs)
        size = level.GetSize();
    wxGraphicsRenderer* renderer = gc->GetRenderer();
    std::vector<CSizedBitmap>& bitmaps = data->bitmaps;
    auto found = std::find_if(bitmaps.begin(), bitmaps.end(), [&](const CSizedBitmap& sized) {
        return sized.size == size && sized.renderer == renderer;
    });
    if (found == bitmaps.end())
    {
        if (bitmaps.size() >= k_sizesKept)
            bitmaps.erase(bitmaps.begin());
        bitmaps.push_back({size, renderer,
                           gc->CreateBitmapFromImage(asItIs ? level
                                                            : level.Scale(size.x, size.y, wxIMAGE_QUALITY_BOX_AVERAGE))});
        found = bitmaps.end() - 1;
    }
    gc->DrawBitmap(found->bitmap, x, y, width, height);
}

const CDatabaseImage* PictogramBitmap(int slot)
{
    if (slot < 1 || slot >= PICTOGRAM_SLOTS || !g_pictogramBitmaps[slot].IsOk())
        return nullptr;
    return &g_pictogramBitmaps[slot];
}

void DrawDatabaseImage(wxGraphicsContext* gc, const CDatabaseImage& image, double x, double y, double width,
                       double height)
{
    image.Draw(gc, x, y, width, height);
}

bool LoadPictogramsFrom(const wxString& folder)
{
    for (int i = 0; i < PICTOGRAM_SLOTS; ++i)
    {
        g_pictogramBitmaps[i] = CDatabaseImage();
        g_missingPictograms[i].clear();
    }
    const int rows = g_pictogramTable.GetNumberRows();
    if (rows > PICTOGRAM_SLOTS)
        wxLogError(wxS("Pictogrammes.csv: %d pictogrammes, %d au plus ; les lignes après la %de sont ignorées."),
                   rows - 1, PICTOGRAM_SLOTS - 1, PICTOGRAM_SLOTS - 1);
    const int last = std::min(rows, static_cast<int>(PICTOGRAM_SLOTS));
    bool all = true;
    for (int i = 1; i < last; ++i)
    {
        const wxString cell = g_pictogramTable.GetValue(i, PICTOGRAM_FILE);
        if (cell.empty())
            continue;
        // Only a file of the folder itself: a cell naming a folder ("x/", "..") names none.
        const wxString name = PictogramFileName(cell);
        const bool namesFile = !name.empty() && name != "." && name != "..";
        wxImage image;
        if (!namesFile || !ReadJpeg(wxFileName(folder, name).GetFullPath(), image))
        {
            g_missingPictograms[i] = "Base/Pictogrammes/" + (namesFile ? name : cell);
            all = false;
            continue;
        }
        g_pictogramBitmaps[i] = CDatabaseImage(image);
    }
    return all;
}

bool LoadLogoFrom(const wxString& path)
{
    wxImage image;
    {
        wxLogNull quiet;
        if (!wxFileName::FileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
            return false;
    }
    g_logoBitmap = CDatabaseImage(image);
    if (image.GetHeight() > 0)
        g_logoAspect = static_cast<double>(image.GetWidth()) / image.GetHeight();
    return true;
}

void ClearDatabaseImages()
{
    for (int i = 0; i < PICTOGRAM_SLOTS; ++i)
    {
        g_pictogramBitmaps[i] = CDatabaseImage();
        g_missingPictograms[i].clear();
    }
    g_logoBitmap = CDatabaseImage();
}

wxString MissingPictogramFile(int slot)
{
    return slot >= 0 && slot < PICTOGRAM_SLOTS ? g_missingPictograms[slot] : wxString();
}

wxArrayString MissingPictogramFiles(const CLabel& label)
{
    wxArrayString files;
    for (int slot : label.pictograms)
    {
        const wxString file = MissingPictogramFile(slot);
        if (!file.empty() && files.Index(file) == wxNOT_FOUND)
            files.Add(file);
    }
    return files;
}

bool CLabel::LoadPictograms()
{
    return LoadPictogramsFrom(PictogramFolder());
}

bool CLabel::LoadLogo()
{
    return LoadLogoFrom(ProgramFile(wxString("Images") + wxFILE_SEP_PATH + "download_image.png"));
}
