// The ten label-sheet formats and the one in use.
#pragma once

#include <wx/string.h>

struct CLabelFormat
{
    // Fills the entry; a given pitch not above the label size means labels that touch.
    void Set(int fontSize, int columns, double labelWidth, double labelHeight, double givenPitchX, double givenPitchY,
             const wxString& name, int rows, int orientation);
    // The current margins equal the defaults within 2^-23 mm.
    bool HasDefaultMargins() const;
    // The largest margins with which the whole grid still lies on the page.
    double LargestLeft() const;
    double LargestTop() const;

    wxString name;
    double labelWidth = 0;
    double labelHeight = 0;
    int fontSize = 0;
    int orientation = 0; // 1 portrait, 2 landscape
    double pageWidth = 0;
    double pageHeight = 0;
    int columns = 0;
    int rows = 0;
    double pitchX = 0;
    double pitchY = 0;
    double defaultLeft = 0;
    double defaultTop = 0;
    double left = 0;
    double top = 0;
};

enum
{
    LABEL_FORMAT_COUNT = 10
};

extern CLabelFormat g_labelFormats[LABEL_FORMAT_COUNT];
extern int g_labelFormatIndex;

// The format in use.
inline CLabelFormat& CurrentLabelFormat()
{
    return g_labelFormats[g_labelFormatIndex];
}

void InitLabelFormats();
// A margin keeps the grid on the page: a finite number of millimetres from 0 to the largest one of the
// format in that direction.
bool IsUsableMargin(double margin, double largest);
// Index of the first format of that name, case ignored; -1 when none.
int FindLabelFormat(const wxString& name);
