#include "labels/labelimages.h"

#include "labels/label.h"
#include "platform/programfile.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>

wxBitmap g_pictogramBitmaps[PICTOGRAM_SLOTS];
wxBitmap g_logoBitmap;
double g_logoAspect = 1.0;

const wxBitmap* PictogramBitmap(int slot)
{
    if (slot < 1 || slot >= PICTOGRAM_SLOTS || !g_pictogramBitmaps[slot].IsOk())
        return nullptr;
    return &g_pictogramBitmaps[slot];
}

bool LoadPictogramsFrom(const wxString& folder)
{
    for (wxBitmap& bitmap : g_pictogramBitmaps)
        bitmap = wxNullBitmap;
    const int rows = g_pictogramTable.GetNumberRows();
    if (rows > PICTOGRAM_SLOTS)
        wxLogError(wxS("Pictogrammes.csv: %d pictogrammes, %d au plus ; les lignes après la %de sont ignorées."),
                   rows - 1, PICTOGRAM_SLOTS - 1, PICTOGRAM_SLOTS - 1);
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
