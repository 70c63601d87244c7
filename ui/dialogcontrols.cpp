#include "ui/dialogcontrols.h"

#include <wx/button.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

wxPoint DialogPoint(const wxWindow* dialog, int x, int y)
{
    return dialog->ConvertDialogToPixels(wxPoint(x, y));
}

wxSize DialogSize(const wxWindow* dialog, int width, int height)
{
    return dialog->ConvertDialogToPixels(wxSize(width, height));
}

wxStaticText* CreateDialogLabel(wxWindow* dialog, const wxString& text, int x, int y, int width, int height)
{
    return new wxStaticText(dialog, wxID_ANY, text, DialogPoint(dialog, x, y), DialogSize(dialog, width, height),
                            wxST_NO_AUTORESIZE);
}

wxStaticLine* CreateDialogLine(wxWindow* dialog, int x, int y, int width)
{
    return new wxStaticLine(dialog, wxID_ANY, DialogPoint(dialog, x, y), wxSize(DialogSize(dialog, width, 0).x, -1),
                            wxLI_HORIZONTAL);
}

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
