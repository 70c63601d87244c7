#include "stock/stockchildview.h"

CStockChildView::CStockChildView(wxWindow* parent)
{
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
}

CStockChildView::~CStockChildView() = default;
