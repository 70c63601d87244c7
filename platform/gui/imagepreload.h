// Image files decoded on a worker thread while the toolkit and the first window are being built. The
// main thread takes each file as the bitmap that reading it then would have given (the toolkit reads a
// bitmap file through GdkPixbuf, as the worker does), decoding itself a file the worker has not reached.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <vector>

// Starts decoding the files, in their order; what an earlier call left is dropped first.
void PreloadImages(const std::vector<wxString>& paths);

// A file given to PreloadImages: true with its bitmap once decoded. False for any other file and for one
// that could not be decoded: the caller reads it as it would have without the preload.
bool TakePreloadedImage(const wxString& path, wxBitmap& bitmap);

// Waits for the worker and drops the files not taken.
void EndImagePreload();
