#include "labels/labelview.h"

#include "labels/labelformat.h"
#include "labels/pageview.h"
#include "labels/sheetlayout.h"
#include "ui/handlers.h"

#include <wx/dcscreen.h>
#include <wx/tooltip.h>

wxBEGIN_EVENT_TABLE(CLabelView, CDragAndDropView)
    EVT_SIZE(CLabelView::OnSize)
    EVT_MOTION(CLabelView::OnMotion)
wxEND_EVENT_TABLE()

CLabelView::CLabelView(wxWindow* parent) : CDragAndDropView(parent)
{
    HideToolTipOnPress(this);
    UpdateLabelRect();
}

void CLabelView::UpdateLabelRect()
{
    const wxSize ppi = wxScreenDC().GetPPI();
    const CLabelFormat& format = CurrentLabelFormat();
    labelRect = LabelViewRect(zoom, offsetX, offsetY, format.labelWidth, format.labelHeight, ppi.x, ppi.y);
}

void UpdateLabelToolTip(wxWindow* view, const CLabel* previous, const CLabel* now)
{
    // A press removed the tooltip: the next move sets it again.
    if (now == previous && (!now || view->GetToolTip()))
        return;
    if (now && !now->name.empty())
        view->SetToolTip(now->name);
    else
        view->UnsetToolTip();
}

void HideToolTipOnPress(wxWindow* view)
{
    for (const auto& press : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
        view->Bind(press, OnMouseDown);
}

bool CLabelView::CanStartDrag(const wxPoint& point)
{
    if (!labelRect.Contains(point) || label.name.empty())
        return false;
    g_dragLabel = &label;
    return true;
}

void CLabelView::Drop(const wxPoint& point)
{
    if (g_pageView && DropTargetAt(this, point) == g_pageView)
        g_pageView->Drop(g_pageView->ScreenToClient(ClientToScreen(point)));
    g_dragLabel = nullptr;
}

void CLabelView::Draw(wxGraphicsContext* gc)
{
    const CLabelFormat& format = CurrentLabelFormat();
    if (BeginPageDrawing(gc, format.labelWidth, format.labelHeight))
        label.Draw(0, 0, format.labelWidth, format.labelHeight, gc);
}

void CLabelView::FitToFormat()
{
    const CLabelFormat& format = CurrentLabelFormat();
    FitPage(format.labelWidth, format.labelHeight);
    UpdateLabelRect();
}

void CLabelView::OnSize(wxSizeEvent& event)
{
    FitToFormat();
    event.Skip();
}

void CLabelView::OnMotion(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
    {
        const CLabel* hover = labelRect.Contains(event.GetPosition()) ? &label : nullptr;
        UpdateLabelToolTip(this, hoverLabel, hover);
        hoverLabel = hover;
    }
    event.Skip();
}
