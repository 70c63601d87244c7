// Page view in millimetres, scaled to fit its window and centred, with a drag cursor.
#pragma once

#include "ui/dragdropwindow.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>

class wxGraphicsContext;

struct SPageFit
{
    double zoom = 1.0;
    double offsetX = 0.0; // millimetres of the screen from the client area's left
    double offsetY = 0.0;
};

// Zoom (never above 1) and offsets that centre a page of pw x ph mm in a client area of
// w x h pixels at dpiX x dpiY, leaving 5 mm in each direction.
SPageFit ComputePageFit(int w, int h, double dpiX, double dpiY, double pw, double ph);

// "dd.png" of the Images folder, shared by every view (loaded again while invalid).
extern wxBitmap g_dragImageBitmap;
// Point of the drag image kept under the pointer: two thirds of its width and height.
wxPoint DragHotSpot(const wxBitmap& bitmap);

// The window under a point of source's client area, found by geometry (a drop target during a
// drag, while source holds the mouse); null outside every window of the program.
wxWindow* DropTargetAt(wxWindow* source, const wxPoint& point);

class CDragAndDropView : public CDragAndDropWindow
{
public:
    explicit CDragAndDropView(wxWindow* parent);
    ~CDragAndDropView() override;

    // Sets zoom and offsets for a page of that size; the caller refreshes.
    void FitPage(double pageWidth, double pageHeight);

    void BeginDrag(const wxPoint& point) override;
    void MoveDrag(const wxPoint& point) override;
    void EndDrag(const wxPoint& point) override;
    void CancelDrag() override;

    // The drop at the end of a drag, in this window's coordinates.
    virtual void Drop(const wxPoint& point);
    virtual void DrawBackground(wxGraphicsContext* gc);
    // Starts from an unscaled context in pixels.
    virtual void Draw(wxGraphicsContext* gc);

    double GetZoom() const { return zoom; }
    double GetOffsetX() const { return offsetX; }
    double GetOffsetY() const { return offsetY; }

protected:
    void OnPaint(wxPaintEvent& event);
    // Puts the context in the page's millimetres (offsets and zoom at the screen's resolution) and draws
    // the page's shadow, with anti-aliasing, and its white sheet, without. False when the zoom leaves
    // nothing to draw.
    bool BeginPageDrawing(wxGraphicsContext* gc, double pageWidth, double pageHeight) const;

    double offsetX = 0.0;
    double offsetY = 0.0;
    double zoom = 1.0;

private:
    // GTK 3 draws no full-screen drag image: the pointer itself becomes the image.
    void StopDragCursor();
    bool dragCursorShown = false;
    wxDECLARE_EVENT_TABLE();
};
