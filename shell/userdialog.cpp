#include "shell/userdialog.h"

#include "model/document.h"
#include "platform/gui/messagebox.h"
#include "ui/dialogcontrols.h"
#include "ui/namefield.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CUserDialog, CRecordDialog)
    EVT_TEXT(wxID_ANY, CUserDialog::OnModified)
    EVT_CHOICE(wxID_ANY, CUserDialog::OnModified)
    EVT_BUTTON(wxID_OK, CUserDialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The index in each combo box is the value stored.
const wxString k_levels[] = {wxS("Invité"), "Utilisateur", "Administrateur"};
const wxString k_colours[] = {"Bleu", "Gris", "Jaune", "Orange", "Rose", "Violet"};

template <size_t N>
wxArrayString Choices(const wxString (&texts)[N])
{
    return wxArrayString(N, texts);
}

// A value without an entry (a level or colour outside the table) selects nothing.
void SelectValue(wxChoice* combo, int value)
{
    combo->SetSelection(value >= 0 && static_cast<unsigned>(value) < combo->GetCount() ? value : wxNOT_FOUND);
}
}

CUserDialog::CUserDialog(wxWindow* parent, const wxString& title)
    : CRecordDialog(parent, title, wxSize(198, 132))
{
    CreateControls();
    Fill(CUser());
}

void CUserDialog::CreateControls()
{
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    const auto label = [this](const wxString& text, int y) { CreateDialogLabel(this, text, 6, y, 54, 8); };

    label("Nom:", 8);
    nameText = new wxTextCtrl(this, wxID_ANY, wxString(), at(66, 6), size(126, 14));
    label("Mot de passe:", 26);
    passwordText = new wxTextCtrl(this, wxID_ANY, wxString(), at(66, 24), size(126, 14), wxTE_PASSWORD);
    label("Confirmation:", 44);
    confirmationText = new wxTextCtrl(this, wxID_ANY, wxString(), at(66, 42), size(126, 14), wxTE_PASSWORD);
    label(wxS("Niveau d'accès:"), 62);
    // Choices, not combo boxes: a level and a colour are only picked, never typed.
    levelCombo = new wxChoice(this, wxID_ANY, at(66, 60), size(126, 14), Choices(k_levels));
    label("Couleur:", 80);
    colourCombo = new wxChoice(this, wxID_ANY, at(66, 78), size(126, 14), Choices(k_colours));
    CreateOkButton(this, at(90, 114), size(50, 14));
    CreateCancelButton(this, at(144, 114), size(50, 14));
    nameText->SetFocus();
}

void CUserDialog::Fill(const CUser& user)
{
    nameText->ChangeValue(user.name);
    // Only a verifier is kept: there is no password to show.
    passwordText->ChangeValue(wxString());
    confirmationText->ChangeValue(wxString());
    SelectValue(levelCombo, user.level);
    levelCombo->Enable(!user.builtIn);
    SelectValue(colourCombo, user.colour);
    nameText->SelectAll();
    modified = false;
}

void CUserDialog::SetUser(const CUser& user)
{
    Fill(user);
    editedUser = &user;
}

void CUserDialog::GetUser(CUser& user) const
{
    user.name = nameText->GetValue();
    const wxString password = passwordText->GetValue();
    if (!password.empty() && password == confirmationText->GetValue())
        user.SetPassword(password);
    if (levelCombo->IsEnabled() && levelCombo->GetSelection() != wxNOT_FOUND)
        user.level = levelCombo->GetSelection();
    if (colourCombo->GetSelection() != wxNOT_FOUND)
        user.colour = colourCombo->GetSelection();
}

bool CUserDialog::CheckValues()
{
    if (!CheckNameField(nameText, wxS("Veuillez entrer un nom d'utilisateur."), this))
        return false;
    const wxString name = nameText->GetValue();
    const CUser* found = g_document.FindUser(name);
    if (found && found != editedUser)
    {
        ShowMessageBox(wxString::Format(wxS("L'utilisateur \"%s\" existe déjà. Veuillez entrer un nom d'utilisateur "
                                            "différent."),
                                        name),
                       wxOK | wxICON_EXCLAMATION, this);
        nameText->SelectAll();
        nameText->SetFocus();
        return false;
    }
    if (passwordText->GetValue() != confirmationText->GetValue())
    {
        ShowMessageBox(wxS("Veuillez vous assurer que le mot de passe et sa confirmation sont identiques."),
                       wxOK | wxICON_EXCLAMATION, this);
        passwordText->ChangeValue(wxString());
        confirmationText->ChangeValue(wxString());
        passwordText->SetFocus();
        return false;
    }
    return true;
}

void CUserDialog::OnOK(wxCommandEvent& event)
{
    if (CheckValues())
        event.Skip();
}
