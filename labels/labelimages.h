// The images of the product database: the pictograms, in the slots named by the pictogram table, and
// the logo of standard labels.
#pragma once

#include "model/productdatabase.h"

#include <wx/bitmap.h>

class wxGraphicsContext;

extern wxBitmap g_pictogramBitmaps[PICTOGRAM_SLOTS];
extern wxBitmap g_logoBitmap;
extern double g_logoAspect;

// The image of a slot, or null when the slot lies outside the array or holds none.
const wxBitmap* PictogramBitmap(int slot);

// Draws an image of the database into the rectangle (user units). Scaled once per size in device pixels and
// kept: a pictogram of a million pixels scaled at every label costs more than the rest of the label.
void DrawDatabaseImage(wxGraphicsContext* gc, const wxBitmap& bitmap, double x, double y, double width,
                       double height);

// The pictograms named by g_pictogramTable, read from the folder; false at the first image that does
// not load. Rows beyond the last slot are refused with a log line.
bool LoadPictogramsFrom(const wxString& folder);
// The logo from that file; the aspect changes only for an image of some height.
bool LoadLogoFrom(const wxString& path);
