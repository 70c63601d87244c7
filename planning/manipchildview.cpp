#include "planning/manipchildview.h"

#include "model/document.h"
#include "ui/pagestatus.h"

wxBEGIN_EVENT_TABLE(CManipChildView, wxWindow)
    EVT_INIT_DIALOG(CManipChildView::OnInitDialog)
    EVT_SHOW(CManipChildView::OnShow)
wxEND_EVENT_TABLE()

CManipChildView::CManipChildView(wxWindow* parent)
{
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
}

CManipChildView::~CManipChildView() = default;

void CManipChildView::UpdateCommands()
{
    CCommandState state;
    state.add = true;
    state.status = CountStatus(static_cast<int>(g_document.manips.size()), "manipulation", "manipulations");
    ReportCommandState(this, state);
}

void CManipChildView::OnInitDialog(wxInitDialogEvent&)
{
    UpdateCommands();
}

void CManipChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        UpdateCommands();
    event.Skip();
}
