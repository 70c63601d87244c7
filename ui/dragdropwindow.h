// Window that turns left presses, moves and releases into a drag through five hooks.
#pragma once

#include <wx/window.h>

// True when a move from press to now has gone at least the threshold in x or in y.
bool DragThresholdReached(const wxPoint& press, const wxPoint& now, const wxSize& threshold);
// The system's drag distances (wxSYS_DRAG_X, wxSYS_DRAG_Y).
wxSize SystemDragThreshold();

class CDragAndDropWindow : public wxWindow
{
public:
    CDragAndDropWindow(wxWindow* parent, wxWindowID id, long style);
    ~CDragAndDropWindow() override;

    // Asked at each left press whether a drag may start there.
    virtual bool CanStartDrag(const wxPoint& point) = 0;
    // The pointer went past the threshold with the button down (current position, not the press).
    virtual void BeginDrag(const wxPoint& point) = 0;
    virtual void MoveDrag(const wxPoint& point) = 0;
    // Button released while dragging.
    virtual void EndDrag(const wxPoint& point) = 0;
    // Escape or capture lost while dragging.
    virtual void CancelDrag() = 0;

    bool IsDragging() const { return dragging; }

protected:
    // Derived tables that take over a mouse event call these to keep the drag going.
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void ResetDrag();

    bool noCapture = false;
    wxPoint pressPoint = wxDefaultPosition;
    bool canDrag = false;
    bool dragging = false;

private:
    void ClearDrag();
    wxDECLARE_EVENT_TABLE();
};
