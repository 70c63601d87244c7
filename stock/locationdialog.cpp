#include "stock/locationdialog.h"

#include "ui/dialogcontrols.h"
#include "ui/namefield.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CLocationDialog, CRecordDialog)
    EVT_TEXT(wxID_ANY, CLocationDialog::OnModified)
    EVT_BUTTON(wxID_OK, CLocationDialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CLocationDialog::CLocationDialog(wxWindow* parent, const wxString& title)
    : CRecordDialog(parent, title, wxSize(258, 60))
{
    new wxStaticText(this, wxID_ANY, "Nom:", ConvertDialogToPixels(wxPoint(6, 8)), ConvertDialogToPixels(wxSize(18, 8)),
                     wxST_NO_AUTORESIZE);
    nameText = new wxTextCtrl(this, wxID_ANY, wxString(), ConvertDialogToPixels(wxPoint(30, 6)),
                              ConvertDialogToPixels(wxSize(222, 14)));
    CreateOkButton(this, ConvertDialogToPixels(wxPoint(150, 42)), ConvertDialogToPixels(wxSize(50, 14)));
    CreateCancelButton(this, ConvertDialogToPixels(wxPoint(204, 42)), ConvertDialogToPixels(wxSize(50, 14)));
    SetName("Nouvelle salle");
    nameText->SetFocus();
}

void CLocationDialog::SetName(const wxString& name)
{
    nameText->ChangeValue(name);
    nameText->SelectAll();
    modified = false;
}

wxString CLocationDialog::GetName() const
{
    return nameText->GetValue();
}

bool CLocationDialog::CheckValues()
{
    return CheckNameField(nameText, wxS("Veuillez entrer un nom."), this);
}

void CLocationDialog::OnOK(wxCommandEvent& event)
{
    if (CheckValues())
        event.Skip();
}
