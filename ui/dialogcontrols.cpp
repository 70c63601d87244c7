#include "ui/dialogcontrols.h"

#include <wx/button.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <climits>

wxButton* CreateOkButton(wxWindow* parent, const wxPoint& pos, const wxSize& size, const wxString& label)
{
    auto* button = new wxButton(parent, wxID_ANY, label, pos, size);
    button->SetId(wxID_OK);
    button->SetDefault();
    return button;
}

wxButton* CreateCancelButton(wxWindow* parent, const wxPoint& pos, const wxSize& size)
{
    return new wxButton(parent, wxID_CANCEL, "Annuler", pos, size);
}

wxSpinCtrl* CreateCountSpin(wxWindow* parent, const wxPoint& pos, const wxSize& size, int minimum, int initial)
{
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxString(), pos, size, wxSP_ARROW_KEYS, minimum, INT_MAX, initial,
                                "wxSpinCtrl");
    spin->SetSize(wxSize(std::max(size.x, spin->GetBestSize().x), size.y));
    return spin;
}
