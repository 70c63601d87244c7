#include "ui/dragdropview.h"

#include "ui/drawing.h"
#include "ui/handlers.h"

#include <wx/dcbuffer.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/module.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

wxBitmap g_dragImageBitmap;

namespace
{
// Frees the shared bitmap while the toolkit still runs.
class CDragImageModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { g_dragImageBitmap = wxBitmap(); }

private:
    wxDECLARE_DYNAMIC_CLASS(CDragImageModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(CDragImageModule, wxModule);

void LoadDragImage()
{
    if (g_dragImageBitmap.IsOk())
        return;
    wxFileName path(wxStandardPaths::Get().GetExecutablePath());
    path.AppendDir("Images");
    path.SetFullName("dd.png");
    if (path.FileExists())
        g_dragImageBitmap.LoadFile(path.GetFullPath(), wxBITMAP_TYPE_PNG);
}
}

SPageFit ComputePageFit(int w, int h, double dpiX, double dpiY, double pw, double ph)
{
    SPageFit fit;
    const double width = dpiX > 0 ? std::max(w, 0) / dpiX * 25.4 : 0.0;
    const double height = dpiY > 0 ? std::max(h, 0) / dpiY * 25.4 : 0.0;
    // A page side of 0 sets no limit.
    double zoom = 1.0;
    if (pw > 0)
        zoom = std::min(zoom, std::max(width - 5, 0.0) / pw);
    if (ph > 0)
        zoom = std::min(zoom, std::max(height - 5, 0.0) / ph);
    fit.zoom = zoom;
    fit.offsetX = std::max((width - std::max(pw, 0.0) * zoom) / 2, 0.0);
    fit.offsetY = std::max((height - std::max(ph, 0.0) * zoom) / 2, 0.0);
    return fit;
}

wxPoint DragHotSpot(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return wxPoint(0, 0);
    return wxPoint(static_cast<int>(std::lround(bitmap.GetWidth() * 2.0 / 3.0)),
                   static_cast<int>(std::lround(bitmap.GetHeight() * 2.0 / 3.0)));
}

wxWindow* DropTargetAt(wxWindow* source, const wxPoint& point)
{
    return source ? wxFindWindowAtPoint(source->ClientToScreen(point)) : nullptr;
}

wxBEGIN_EVENT_TABLE(CDragAndDropView, CDragAndDropWindow)
    EVT_PAINT(CDragAndDropView::OnPaint)
wxEND_EVENT_TABLE()

CDragAndDropView::CDragAndDropView(wxWindow* parent)
    : CDragAndDropWindow(parent, wxID_ANY, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_ERASE_BACKGROUND, IgnoreEvent);
    noCapture = true;
    LoadDragImage();
}

CDragAndDropView::~CDragAndDropView()
{
    StopDragCursor();
}

void CDragAndDropView::FitPage(double pageWidth, double pageHeight)
{
    const wxSize client = GetClientSize();
    const wxSize ppi = wxScreenDC().GetPPI();
    const SPageFit fit = ComputePageFit(client.x, client.y, ppi.x, ppi.y, pageWidth, pageHeight);
    zoom = fit.zoom;
    offsetX = fit.offsetX;
    offsetY = fit.offsetY;
}

void CDragAndDropView::BeginDrag(const wxPoint&)
{
    if (dragCursorShown || !g_dragImageBitmap.IsOk())
        return;
    wxImage image = g_dragImageBitmap.ConvertToImage();
    const wxPoint hotSpot = DragHotSpot(g_dragImageBitmap);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotSpot.x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotSpot.y);
    SetCursor(wxCursor(image));
    // The grab keeps this window's cursor over every other window until the drop.
    if (!HasCapture())
        CaptureMouse();
    dragCursorShown = true;
}

void CDragAndDropView::MoveDrag(const wxPoint&)
{
    // The pointer is the image: it follows by itself.
}

void CDragAndDropView::EndDrag(const wxPoint& point)
{
    StopDragCursor();
    Drop(point);
}

void CDragAndDropView::CancelDrag()
{
    StopDragCursor();
}

void CDragAndDropView::StopDragCursor()
{
    if (!dragCursorShown)
        return;
    dragCursorShown = false;
    if (HasCapture())
        ReleaseMouse();
    SetCursor(wxNullCursor);
}

void CDragAndDropView::Drop(const wxPoint&)
{
}

void CDragAndDropView::DrawBackground(wxGraphicsContext* gc)
{
    DrawPanelFrame(this, gc);
}

void CDragAndDropView::Draw(wxGraphicsContext*)
{
}

bool CDragAndDropView::BeginPageDrawing(wxGraphicsContext* gc, double pageWidth, double pageHeight) const
{
    if (!gc || zoom <= 0)
        return false;
    const wxSize ppi = wxScreenDC().GetPPI();
    gc->Scale(ppi.x / 25.4, ppi.y / 25.4);
    gc->Translate(offsetX, offsetY);
    gc->Scale(zoom, zoom);
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    DrawShadow(1.5, 1.5, pageWidth, pageHeight, gc);
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    DrawPageRect(0, 0, pageWidth, pageHeight, gc);
    return true;
}

void CDragAndDropView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxGraphicsContext* gc = wxGraphicsContext::Create(dc);
    if (!gc)
        return;
    gc->DisableOffset();
    DrawBackground(gc);
    Draw(gc);
    delete gc;
}
