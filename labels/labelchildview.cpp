#include "labels/labelchildview.h"

#include "labels/labelformat.h"
#include "ui/pagestatus.h"

#include <cmath>

wxBEGIN_EVENT_TABLE(CLabelChildView, wxWindow)
    EVT_SHOW(CLabelChildView::OnShow)
wxEND_EVENT_TABLE()

CLabelChildView::CLabelChildView(wxWindow* parent)
{
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
}

CLabelChildView::~CLabelChildView() = default;

void CLabelChildView::UpdateCommands()
{
    CCommandState state;
    state.print = true;
    state.labelFormat = true;
    state.search = true;
    state.status = wxString::Format("Format: %s, Zoom: %d%%", g_labelFormats[g_labelFormatIndex].name,
                                    static_cast<int>(std::lround(zoom * 100)));
    ReportCommandState(this, state);
}

void CLabelChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        UpdateCommands();
    event.Skip();
}
