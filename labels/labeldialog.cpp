#include "labels/labeldialog.h"

#include "labels/label.h"
#include "model/document.h"
#include "platform/gui/messagebox.h"
#include "ui/access.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CLabelDialog, CPropertySheetDialog)
    EVT_TEXT(wxID_ANY, CLabelDialog::OnModified)
    EVT_BUTTON(wxID_OK, CLabelDialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The school's details are the administrator's: other users' changes stay on their label.
bool MayChangeSchool()
{
    return HasAccessLevel(2);
}
}

CLabelDialog::CLabelDialog(wxWindow* parent)
{
    CreateSheet(parent, wxS("Etiquette personnalisée"));
    CreatePages();
    FinishSheet(wxSize(276, 198));
}

void CLabelDialog::CreatePages()
{
    wxBookCtrlBase* book = GetBookCtrl();
    schoolPage = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                             "panel");
    CreateSchoolPage();
    book->AddPage(schoolPage, "Etablissement", true);
    labelPage = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                            "panel");
    CreateLabelPage();
    book->AddPage(labelPage, "Etiquette");
}

namespace
{
void AddLabel(wxPanel* page, const wxString& text, int x, int y, int w, int h)
{
    new wxStaticText(page, wxID_ANY, text, page->ConvertDialogToPixels(wxPoint(x, y)),
                     page->ConvertDialogToPixels(wxSize(w, h)), wxST_NO_AUTORESIZE, "staticText");
}

wxTextCtrl* AddText(wxPanel* page, const wxString& text, int x, int y, int w, int h, long style = 0)
{
    return new wxTextCtrl(page, wxID_ANY, text, page->ConvertDialogToPixels(wxPoint(x, y)),
                          page->ConvertDialogToPixels(wxSize(w, h)), style, wxDefaultValidator, "text");
}
}

void CLabelDialog::CreateSchoolPage()
{
    const CSchool& school = g_document.school;
    AddLabel(schoolPage,
             wxS("La personnalisation d'une étiquette se fait sous la responsabilité de l'établissement scolaire. Les "
                 "coordonnées de celui-ci doivent être indiquées sur l'étiquette."),
             6, 6, 246, 32);
    AddLabel(schoolPage, "Nom:", 6, 44, 48, 8);
    schoolNameText = AddText(schoolPage, school.name, 60, 42, 192, 14);
    AddLabel(schoolPage, "Adresse:", 6, 62, 48, 8);
    schoolAddressText =
        AddText(schoolPage, school.address, 60, 60, 192, 24, wxTE_MULTILINE | wxTE_PROCESS_ENTER);
    AddLabel(schoolPage, wxS("Téléphone:"), 6, 92, 48, 8);
    schoolTelText = AddText(schoolPage, school.tel, 60, 90, 60, 14);
}

void CLabelDialog::CreateLabelPage()
{
    AddLabel(labelPage, "Identification:", 6, 8, 48, 8);
    identificationText = AddText(labelPage, wxString(), 60, 6, 192, 14);
    AddLabel(labelPage, wxS("Quantité:"), 6, 26, 48, 8);
    quantityText = AddText(labelPage, wxString(), 60, 24, 48, 14);
}

void CLabelDialog::SetLabel(const CLabel& label)
{
    identificationText->ChangeValue(label.name);
    quantityText->ChangeValue(label.quantity);
    if (label.custom)
    {
        schoolNameText->ChangeValue(label.schoolName);
        schoolAddressText->ChangeValue(label.schoolAddress);
        schoolTelText->ChangeValue(label.schoolTel);
    }
    modified = false;
}

void CLabelDialog::GetLabel(CLabel& label) const
{
    label.name = identificationText->GetValue();
    label.quantity = quantityText->GetValue();
    label.schoolName = schoolNameText->GetValue();
    label.schoolAddress = schoolAddressText->GetValue();
    label.schoolTel = schoolTelText->GetValue();
    label.custom = true;
}

void CLabelDialog::ShowField(wxPanel* page, wxTextCtrl* field)
{
    wxBookCtrlBase* book = GetBookCtrl();
    const int index = book->FindPage(page);
    if (index != wxNOT_FOUND && book->GetSelection() != index)
        book->SetSelection(static_cast<size_t>(index));
    field->SetFocus();
}

bool CLabelDialog::CheckValues()
{
    const struct
    {
        wxTextCtrl* field;
        wxPanel* page;
        wxString message;
    } required[] = {
        {schoolNameText, schoolPage, wxS("Veuillez entrer le nom de l'établissement.")},
        {schoolAddressText, schoolPage, wxS("Veuillez entrer l'adresse de l'établissement.")},
        {schoolTelText, schoolPage, wxS("Veuillez entrer le numéro de téléphone de l'établissement.")},
        {identificationText, labelPage, wxS("Veuillez entrer l'identification chimique.")},
    };
    for (const auto& check : required)
    {
        if (!check.field->GetValue().empty())
            continue;
        ShowMessageBox(check.message, wxOK | wxICON_EXCLAMATION, this);
        ShowField(check.page, check.field);
        return false;
    }
    return true;
}

void CLabelDialog::OnModified(wxCommandEvent& event)
{
    modified = true;
    event.Skip();
}

void CLabelDialog::OnOK(wxCommandEvent& event)
{
    if (!CheckValues())
        return;
    if (MayChangeSchool())
    {
        CSchool& school = g_document.school;
        const struct
        {
            wxTextCtrl* field;
            wxString& value;
        } fields[] = {{schoolNameText, school.name}, {schoolAddressText, school.address}, {schoolTelText, school.tel}};
        for (const auto& field : fields)
        {
            if (!field.field->IsModified())
                continue;
            field.value = field.field->GetValue();
            g_document.modified = true;
        }
    }
    event.Skip();
}
