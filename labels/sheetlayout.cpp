#include "labels/sheetlayout.h"

#include "labels/labelformat.h"

#include <cmath>

namespace
{
int RoundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

int MmToScreen(double mm, double dpi)
{
    return RoundHalfAway(mm / 25.4 * dpi);
}

// A rectangle of the page (mm) in a view of that zoom and offsets at that resolution.
wxRect ScreenRect(double x, double y, double width, double height, double zoom, double offsetX, double offsetY,
                  double dpiX, double dpiY)
{
    return wxRect(MmToScreen(x * zoom + offsetX, dpiX), MmToScreen(y * zoom + offsetY, dpiY),
                  MmToScreen(width * zoom, dpiX), MmToScreen(height * zoom, dpiY));
}

bool IsSlot(int index)
{
    return index >= 0 && index < SHEET_SLOT_COUNT;
}
}

wxRealPoint SlotOrigin(const CLabelFormat& format, int column, int row)
{
    return wxRealPoint(column * format.pitchX + format.left, row * format.pitchY + format.top);
}

void LayoutSlots(CPageLabel* slots, const CLabelFormat& format, double zoom, double offsetX, double offsetY,
                 double dpiX, double dpiY)
{
    ForEachGridPlace(format, [&](int column, int row) {
        const wxRealPoint origin = SlotOrigin(format, column, row);
        slots[SlotNumber(column, row)].rect =
            ScreenRect(origin.x, origin.y, format.labelWidth, format.labelHeight, zoom, offsetX, offsetY, dpiX, dpiY);
    });
}

int SlotAt(const CPageLabel* slots, const CLabelFormat& format, const wxPoint& point)
{
    int found = -1;
    ForEachGridPlace(format, [&](int column, int row) {
        const int index = SlotNumber(column, row);
        if (found < 0 && slots[index].rect.Contains(point))
            found = index;
    });
    return found;
}

bool DropOnSheet(CPageLabel* slots, int source, int target, const CLabel* dragged)
{
    if (!IsSlot(source))
        source = -1;
    if (!IsSlot(target))
        target = -1;
    if (target == source)
        return false;
    if (target >= 0)
    {
        const CLabel* from = source >= 0 ? &slots[source] : dragged;
        if (!from)
            return false;
        slots[target].Assign(*from);
    }
    if (source >= 0)
        slots[source].Clear();
    return true;
}

wxRect LabelViewRect(double zoom, double offsetX, double offsetY, double labelWidth, double labelHeight,
                     double dpiX, double dpiY)
{
    return ScreenRect(0, 0, labelWidth, labelHeight, zoom, offsetX, offsetY, dpiX, dpiY);
}
