// The images of the product database: the pictograms, in the slots named by the pictogram table, and
// the logo of standard labels. Each is kept as decoded; bitmaps are made at the sizes it is drawn at.
#pragma once

#include "model/productdatabase.h"

#include <wx/arrstr.h>
#include <wx/image.h>

#include <memory>

class wxBitmap;
class wxGraphicsContext;
class CLabel;

// A decoded image of the database. Copies share the image and the bitmaps made from it.
class CDatabaseImage
{
public:
    CDatabaseImage() = default;
    CDatabaseImage(const wxImage& image);
    // A bitmap's pixels (tests draw solid ones); an invalid bitmap gives no image.
    CDatabaseImage(const wxBitmap& bitmap);
    // A JPEG file, whole (a file cut short decodes with a grey tail and a mere warning of the decoder);
    // no image when it cannot be read. A large one is decoded at a quarter of its size, and whole when
    // first drawn larger or into a document.
    static CDatabaseImage ReadJpeg(const wxString& path);

    bool IsOk() const;
    int GetWidth() const;
    int GetHeight() const;
    const wxImage& GetImage() const;

    // Draws the image into the rectangle (user units). On screen it is scaled to the rectangle's size in
    // device pixels the first time it is drawn at that size, and that bitmap is kept: scaling a
    // pictogram of a million pixels at every label costs more than the rest of the label. A document
    // (PDF, printer) gets the whole image, which the printer scales at its own resolution.
    void Draw(wxGraphicsContext* gc, double x, double y, double width, double height) const;

private:
    struct CData;
    std::shared_ptr<CData> data;
};

extern CDatabaseImage g_pictogramBitmaps[PICTOGRAM_SLOTS];
extern CDatabaseImage g_logoBitmap;
extern double g_logoAspect;

// The image of a slot, or null when the slot lies outside the array or holds none.
const CDatabaseImage* PictogramBitmap(int slot);

void DrawDatabaseImage(wxGraphicsContext* gc, const CDatabaseImage& image, double x, double y, double width,
                       double height);

// The pictograms named by g_pictogramTable, read from the folder, each on its own: one that does not load
// (missing, empty, cut short, not a JPEG, a cell naming no file of the folder) leaves its slot empty and
// is remembered, the others load. False when any did not load. Rows beyond the last slot are refused
// with a log line.
bool LoadPictogramsFrom(const wxString& folder);
// The logo from that file; the aspect changes only for an image of some height.
bool LoadLogoFrom(const wxString& path);
// Empties every slot and the logo.
void ClearDatabaseImages();

// The file, as "Base/Pictogrammes/<name>", that the slot's image was to be read from when it did not
// load; empty for a slot that loaded or names no file.
wxString MissingPictogramFile(int slot);
// Those files of the label's pictograms, each once, in the label's order.
wxArrayString MissingPictogramFiles(const CLabel& label);
