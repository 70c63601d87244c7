#include "ui/schooldialog.h"

#include "model/document.h"
#include "ui/dialogcontrols.h"

#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CSchoolDialog, CRecordDialog)
    EVT_TEXT(wxID_ANY, CSchoolDialog::OnModified)
    EVT_BUTTON(wxID_OK, CSchoolDialog::OnOK)
wxEND_EVENT_TABLE()

namespace
{
// The national school number has 8 characters.
const int k_numberLength = 8;
}

CSchoolDialog::CSchoolDialog(wxWindow* parent) : CRecordDialog(parent, "Etablissement", wxSize(258, 198))
{
    CreateControls();
}

void CSchoolDialog::CreateControls()
{
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    const CSchool& school = g_document.school;
    const struct
    {
        const wxChar* label;
        int labelY;
        int labelHeight;
        int fieldY;
        int fieldHeight;
        long style;
        wxTextCtrl* CSchoolDialog::*field;
        const wxString& value;
    } rows[] = {
        {wxS("Nom:"), 8, 8, 6, 14, 0, &CSchoolDialog::nameText, school.name},
        {wxS("Adresse de livraison:"), 26, 44, 24, 44, wxTE_MULTILINE | wxTE_PROCESS_ENTER,
         &CSchoolDialog::addressText, school.address},
        {wxS("Adresse de facturation\n(si différente):"), 74, 44, 72, 44, wxTE_MULTILINE | wxTE_PROCESS_ENTER,
         &CSchoolDialog::billingText, school.address2},
        {wxS("Tél:"), 122, 8, 120, 14, 0, &CSchoolDialog::telText, school.tel},
        {wxS("Numéro à l'Education Nationale:"), 140, 30, 138, 14, 0, &CSchoolDialog::numberText, school.id},
    };
    for (const auto& row : rows)
    {
        CreateDialogLabel(this, row.label, 6, row.labelY, 78, row.labelHeight);
        wxTextCtrl* field =
            new wxTextCtrl(this, wxID_ANY, wxString(), at(90, row.fieldY), size(162, row.fieldHeight), row.style);
        this->*row.field = field;
        if (field == numberText)
            field->SetMaxLength(k_numberLength);
        // Filled without a change event: only the user's edits mark the dialog modified.
        field->ChangeValue(row.value);
    }
    CreateOkButton(this, at(150, 180), size(50, 14));
    CreateCancelButton(this, at(204, 180), size(50, 14));
    modified = false;
}

void CSchoolDialog::OnOK(wxCommandEvent& event)
{
    if (modified)
    {
        CSchool& school = g_document.school;
        school.name = nameText->GetValue();
        school.address = addressText->GetValue();
        school.address2 = billingText->GetValue();
        school.tel = telText->GetValue();
        school.id = numberText->GetValue();
        g_document.modified = true;
    }
    event.Skip();
}
