#include "shell/identdialog.h"

#include "model/document.h"
#include "platform/gui/messagebox.h"
#include "ui/dialogcontrols.h"
#include "ui/drawing.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CIdentDialog, wxDialog)
    EVT_BUTTON(wxID_OK, CIdentDialog::OnOK)
wxEND_EVENT_TABLE()

ELoginResult CheckLogin(const CDocument& document, const wxString& name, const wxString& password, CUser*& user)
{
    if (name.empty())
        return LOGIN_EMPTY_NAME;
    CUser* found = document.FindUser(name);
    if (!found || !found->CheckPassword(password))
        return LOGIN_REFUSED;
    user = found;
    return LOGIN_ACCEPTED;
}

CIdentDialog::CIdentDialog(wxWindow* parent)
{
    Create(parent, wxID_ANY, "Identification", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");
    SetFont(g_dialogFont);
    SetClientSize(ConvertDialogToPixels(wxSize(198, 78)));
    CentreOnParent();
    CreateControls();
    FocusFirstFieldWhenShown(this);
}

void CIdentDialog::CreateControls()
{
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };

    new wxStaticText(this, wxID_ANY, "Nom:", at(6, 8), size(48, 8), wxST_NO_AUTORESIZE);
    wxArrayString names;
    g_document.GetUserNames(names);
    nameBox = new wxComboBox(this, wxID_ANY, wxString(), at(60, 6), size(132, 14), names, wxCB_DROPDOWN | wxCB_SORT);
    new wxStaticText(this, wxID_ANY, "Mot de passe:", at(6, 26), size(48, 8), wxST_NO_AUTORESIZE);
    passwordBox = new wxTextCtrl(this, wxID_ANY, wxString(), at(60, 24), size(132, 14), wxTE_PASSWORD);

    CreateOkButton(this, at(90, 60), size(50, 14));
    CreateCancelButton(this, at(144, 60), size(50, 14));
    nameBox->SetFocus();
}

bool CIdentDialog::CheckValues()
{
    if (!nameBox->GetValue().empty())
        return true;
    ShowMessageBox(wxS("Veuillez entrer un nom d'utilisateur."), wxOK | wxICON_EXCLAMATION, this);
    nameBox->SetFocus();
    return false;
}

void CIdentDialog::OnOK(wxCommandEvent& event)
{
    if (!CheckValues())
        return;
    CUser* user = nullptr;
    if (CheckLogin(g_document, nameBox->GetValue(), passwordBox->GetValue(), user) != LOGIN_ACCEPTED)
    {
        ShowMessageBox(wxS("Accès refusé."), wxOK | wxICON_ERROR, this);
        nameBox->SetValue(wxString());
        nameBox->SetFocus();
        passwordBox->SetValue(wxString());
        return;
    }
    g_document.currentUser = user;
    event.Skip();
}
