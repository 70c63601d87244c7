#include "planning/calendarchildview.h"

#include "model/document.h"
#include "ui/pagestatus.h"

wxBEGIN_EVENT_TABLE(CCalendarChildView, wxWindow)
    EVT_INIT_DIALOG(CCalendarChildView::OnInitDialog)
    EVT_SHOW(CCalendarChildView::OnShow)
wxEND_EVENT_TABLE()

CCalendarChildView::CCalendarChildView(wxWindow* parent)
{
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
}

CCalendarChildView::~CCalendarChildView() = default;

void CCalendarChildView::UpdateCommands()
{
    CCommandState state;
    state.add = true;
    state.view = true;
    state.status = CountStatus(static_cast<int>(g_document.events.size()), wxS("évènement"), wxS("évènements"));
    ReportCommandState(this, state);
}

void CCalendarChildView::OnInitDialog(wxInitDialogEvent&)
{
    UpdateCommands();
}

void CCalendarChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        UpdateCommands();
    event.Skip();
}
