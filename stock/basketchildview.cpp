#include "stock/basketchildview.h"

#include "model/document.h"
#include "model/utils.h"
#include "ui/pagestatus.h"

wxBEGIN_EVENT_TABLE(CBasketChildView, wxWindow)
    EVT_INIT_DIALOG(CBasketChildView::OnInitDialog)
    EVT_SHOW(CBasketChildView::OnShow)
wxEND_EVENT_TABLE()

CBasketChildView::CBasketChildView(wxWindow* parent)
{
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
}

CBasketChildView::~CBasketChildView() = default;

void CBasketChildView::UpdateCommands()
{
    const int count = static_cast<int>(g_document.basket.size());
    CCommandState state;
    state.exportFile = count > 0;
    state.orderForm = count > 0;
    state.status = wxString::Format("%d %s. Montant total: %s", count, count == 1 ? "article" : "articles",
                                    PriceToString(true, g_document.basketTotal));
    ReportCommandState(this, state);
}

void CBasketChildView::OnInitDialog(wxInitDialogEvent&)
{
    UpdateCommands();
}

void CBasketChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        UpdateCommands();
    event.Skip();
}
