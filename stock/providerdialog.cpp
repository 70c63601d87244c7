#include "stock/providerdialog.h"

#include "platform/gui/messagebox.h"
#include "ui/dialogcontrols.h"
#include "ui/namefield.h"

#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CProviderDialog, CRecordDialog)
    EVT_TEXT(wxID_ANY, CProviderDialog::OnModified)
    EVT_BUTTON(wxID_OK, CProviderDialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CProviderDialog::CProviderDialog(wxWindow* parent, const wxString& title)
    : CRecordDialog(parent, title, wxSize(258, 216))
{
    CreateControls();
    SetProvider(CProvider());
}

void CProviderDialog::CreateControls()
{
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    const auto field = [&](const wxString& label, int y, int width, int height = 14, long style = 0) {
        new wxStaticText(this, wxID_ANY, label, at(6, y + 2), size(60, 8), wxST_NO_AUTORESIZE);
        return new wxTextCtrl(this, wxID_ANY, wxString(), at(72, y), size(width, height), style);
    };
    const auto line = [&](int y) { new wxStaticLine(this, wxID_ANY, at(6, y), wxSize(size(246, 0).x, -1)); };

    nameText = field("Nom:", 6, 180);
    addressText = field("Adresse:", 24, 180, 44, wxTE_MULTILINE);
    line(72);
    telText = field(wxS("Tél:"), 78, 60);
    faxText = field("Fax:", 96, 60);
    line(114);
    internetText = field("Internet:", 120, 180);
    emailText = field("e-mail:", 138, 180);
    line(156);
    clientCodeText = field("Code client:", 162, 180);
    CreateOkButton(this, at(150, 198), size(50, 14));
    CreateCancelButton(this, at(204, 198), size(50, 14));
    nameText->SetFocus();
}

std::array<std::pair<wxString CProvider::*, wxTextCtrl*>, 7> CProviderDialog::Fields() const
{
    return {{{&CProvider::name, nameText},
             {&CProvider::address, addressText},
             {&CProvider::tel, telText},
             {&CProvider::fax, faxText},
             {&CProvider::internet, internetText},
             {&CProvider::email, emailText},
             {&CProvider::clientCode, clientCodeText}}};
}

void CProviderDialog::SetProvider(const CProvider& provider)
{
    for (const auto& [field, control] : Fields())
        control->ChangeValue(provider.*field);
    nameText->SelectAll();
    modified = false;
}

void CProviderDialog::GetProvider(CProvider& provider) const
{
    for (const auto& [field, control] : Fields())
        provider.*field = control->GetValue();
}

bool CProviderDialog::CheckValues()
{
    if (!CheckNameField(nameText, "Veuillez entrer un nom pour ce fournisseur.", this))
        return false;
    if (addressText->GetValue().empty())
    {
        ShowMessageBox("Veuillez entrer une adresse pour ce fournisseur.", wxOK | wxICON_EXCLAMATION, this);
        addressText->SetFocus();
        return false;
    }
    return true;
}

void CProviderDialog::OnOK(wxCommandEvent& event)
{
    if (CheckValues())
        event.Skip();
}
