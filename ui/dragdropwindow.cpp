#include "ui/dragdropwindow.h"

#include "ui/handlers.h"

#include <wx/settings.h>

#include <cstdlib>

bool DragThresholdReached(const wxPoint& press, const wxPoint& now, const wxSize& threshold)
{
    return std::abs(now.x - press.x) >= threshold.x || std::abs(now.y - press.y) >= threshold.y;
}

wxSize SystemDragThreshold()
{
    return wxSize(wxSystemSettings::GetMetric(wxSYS_DRAG_X), wxSystemSettings::GetMetric(wxSYS_DRAG_Y));
}

wxBEGIN_EVENT_TABLE(CDragAndDropWindow, wxWindow)
    EVT_LEFT_DOWN(CDragAndDropWindow::OnLeftDown)
    EVT_MOTION(CDragAndDropWindow::OnMotion)
    EVT_LEFT_UP(CDragAndDropWindow::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(CDragAndDropWindow::OnCaptureLost)
    EVT_KEY_DOWN(CDragAndDropWindow::OnKeyDown)
wxEND_EVENT_TABLE()

CDragAndDropWindow::CDragAndDropWindow(wxWindow* parent, wxWindowID id, long style)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, style, "panel")
{
    Bind(wxEVT_MOUSE_CAPTURE_CHANGED, IgnoreEvent);
}

CDragAndDropWindow::~CDragAndDropWindow()
{
    // The derived part is gone: a running drag is abandoned without its hooks.
    if (HasCapture())
        ReleaseMouse();
    ClearDrag();
}

void CDragAndDropWindow::OnLeftDown(wxMouseEvent& event)
{
    pressPoint = event.GetPosition();
    canDrag = CanStartDrag(pressPoint);
    dragging = false;
    if (!noCapture && !HasCapture())
        CaptureMouse();
    event.Skip();
}

void CDragAndDropWindow::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!event.LeftIsDown())
        return;
    if (dragging)
        MoveDrag(event.GetPosition());
    else if (canDrag && pressPoint != wxDefaultPosition &&
             DragThresholdReached(pressPoint, event.GetPosition(), SystemDragThreshold()))
    {
        dragging = true;
        BeginDrag(event.GetPosition());
    }
}

void CDragAndDropWindow::OnLeftUp(wxMouseEvent& event)
{
    if (!noCapture && HasCapture())
        ReleaseMouse();
    if (dragging)
    {
        dragging = false;
        EndDrag(event.GetPosition());
    }
    ClearDrag();
    event.Skip();
}

void CDragAndDropWindow::ResetDrag()
{
    if (!noCapture && HasCapture())
        ReleaseMouse();
    if (dragging)
    {
        dragging = false;
        CancelDrag();
    }
    ClearDrag();
}

void CDragAndDropWindow::ClearDrag()
{
    pressPoint = wxDefaultPosition;
    canDrag = false;
    dragging = false;
}

void CDragAndDropWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    ResetDrag();
}

void CDragAndDropWindow::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        ResetDrag();
    else
        event.Skip();
}
