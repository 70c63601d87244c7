// The left half of the labels page: the label of the product last found, at the size of the current
// format's label, dragged from here onto the sheet.
#pragma once

#include "labels/label.h"
#include "ui/dragdropview.h"

// The tooltip of a view of labels: the product name of the label under the pointer, set again when that
// label changes or a press took it away; none where there is no label.
void UpdateLabelToolTip(wxWindow* view, const CLabel* previous, const CLabel* now);
// Any press of a button takes the view's tooltip away, until the next move.
void HideToolTipOnPress(wxWindow* view);

class CLabelView : public CDragAndDropView
{
public:
    explicit CLabelView(wxWindow* parent);

    bool CanStartDrag(const wxPoint& point) override;
    // A drop on the sheet view goes on to the sheet; anywhere else it does nothing.
    void Drop(const wxPoint& point) override;
    void Draw(wxGraphicsContext* gc) override;

    // Where the label lies in the window for the current format, zoom and offsets.
    void UpdateLabelRect();
    // Zoom and offsets that fit the current format's label to the window, and the label's place; the
    // caller refreshes.
    void FitToFormat();

    CLabel label;
    wxRect labelRect;
    const CLabel* hoverLabel = nullptr;

protected:
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
