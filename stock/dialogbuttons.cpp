#include "stock/dialogbuttons.h"

#include <wx/button.h>

wxButton* CreateOkButton(wxWindow* parent, const wxPoint& pos, const wxSize& size)
{
    auto* button = new wxButton(parent, wxID_ANY, "OK", pos, size);
    button->SetId(wxID_OK);
    button->SetDefault();
    return button;
}

wxButton* CreateCancelButton(wxWindow* parent, const wxPoint& pos, const wxSize& size)
{
    return new wxButton(parent, wxID_CANCEL, "Annuler", pos, size);
}
