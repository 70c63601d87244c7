#include "labels/labelheaderdialog.h"

#include "ui/dialogcontrols.h"

#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CLabelHeaderDialog, CRecordDialog)
    EVT_TEXT(wxID_ANY, CLabelHeaderDialog::OnModified)
wxEND_EVENT_TABLE()

CLabelHeaderDialog::CLabelHeaderDialog(wxWindow* parent, const wxString& header)
    : CRecordDialog(parent, wxS("En-tête des étiquettes"), wxSize(258, 112))
{
    CreateDialogLabel(this,
                      wxS("Texte imprimé en tête des étiquettes: l'adresse et le téléphone à joindre au sujet des "
                          "produits. Laissé vide, l'en-tête reprend les coordonnées de l'établissement."),
                      6, 6, 246, 24);
    headerText = new wxTextCtrl(this, wxID_ANY, wxString(), ConvertDialogToPixels(wxPoint(6, 34)),
                                ConvertDialogToPixels(wxSize(246, 54)), wxTE_MULTILINE | wxTE_PROCESS_ENTER);
    // Filled without a change event: only the user's edits mark the dialog modified.
    headerText->ChangeValue(header);
    CreateOkButton(this, ConvertDialogToPixels(wxPoint(148, 94)), ConvertDialogToPixels(wxSize(50, 14)));
    CreateCancelButton(this, ConvertDialogToPixels(wxPoint(202, 94)), ConvertDialogToPixels(wxSize(50, 14)));
    headerText->SetFocus();
    modified = false;
}

wxString CLabelHeaderDialog::GetHeader() const
{
    wxString header = headerText->GetValue();
    header.Trim(true).Trim(false);
    return header;
}
