// Geometry and drop rules of the label sheet and the label view, in window pixels: where each slot of the
// sheet lies for a format, which slot is under a point, what a drop does to the slots. No window here.
#pragma once

#include "labels/label.h"
#include "labels/labelformat.h"

#include <wx/gdicmn.h>

enum
{
    SHEET_GRID = 8, // the sheet holds up to 8 columns and 8 rows of labels
    SHEET_SLOT_COUNT = SHEET_GRID * SHEET_GRID
};

// The slot of column c and row r.
inline int SlotNumber(int column, int row)
{
    return column * SHEET_GRID + row;
}

// Calls visit(column, row) for each place of the format's grid that the sheet holds, rows outer, columns
// inner.
template <class Visit>
void ForEachGridPlace(const CLabelFormat& format, Visit visit)
{
    for (int row = 0; row < format.rows && row < SHEET_GRID; ++row)
        for (int column = 0; column < format.columns && column < SHEET_GRID; ++column)
            visit(column, row);
}

// One label of the sheet and its place in the window for the current format.
struct CPageLabel : public CLabel
{
    wxRect rect;
};

// Where the label of column c and row r lies on the page, in millimetres.
wxRealPoint SlotOrigin(const CLabelFormat& format, int column, int row);

// The rectangle of each slot of the format's grid in a view of that zoom and offsets (millimetres of the
// screen) at that resolution, each side rounded half away from zero. Slots outside the grid keep theirs.
void LayoutSlots(CPageLabel* slots, const CLabelFormat& format, double zoom, double offsetX, double offsetY,
                 double dpiX, double dpiY);

// The first slot of the grid (rows outer, columns inner) whose rectangle holds the point; -1 when none.
int SlotAt(const CPageLabel* slots, const CLabelFormat& format, const wxPoint& point);

// A drop on the sheet: from the slot `source` (a move), or of `dragged` when source is -1 (the label view's
// label), onto the slot `target` (-1: between the slots or outside the view). A label dropped on its own
// slot stays; a sheet label dropped outside every slot is removed; the label view's label dropped outside
// changes nothing. True when a slot changed.
bool DropOnSheet(CPageLabel* slots, int source, int target, const CLabel* dragged);

// Where the label view's label lies, in pixels: its corner at the offsets, its size scaled by the zoom.
wxRect LabelViewRect(double zoom, double offsetX, double offsetY, double labelWidth, double labelHeight,
                     double dpiX, double dpiY);
