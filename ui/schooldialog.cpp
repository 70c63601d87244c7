#include "ui/schooldialog.h"

#include "model/document.h"
#include "ui/dialogcontrols.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(CSchoolDialog, CRecordDialog)
    EVT_TEXT(wxID_ANY, CSchoolDialog::OnModified)
    EVT_BUTTON(wxID_OK, CSchoolDialog::OnOK)
wxEND_EVENT_TABLE()

namespace
{
// The national school number has 8 characters.
const size_t k_numberLength = 8;

// How many characters may still go in: what replaces the selection counts, the rest stays.
size_t RoomInNumber(wxTextCtrl* field)
{
    long from = 0;
    long to = 0;
    field->GetSelection(&from, &to);
    const size_t kept = field->GetValue().length() - static_cast<size_t>(std::max(0L, to - from));
    return kept < k_numberLength ? k_numberLength - kept : 0;
}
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
        // Filled without a change event: only the user's edits mark the dialog modified.
        field->ChangeValue(row.value);
        filled[&row - rows] = row.value;
        shown[&row - rows] = field->GetValue();
    }
    // The field's own maximum length would refuse a longer stored number, or cut it: the limit
    // is kept on what the user adds.
    numberText->Bind(wxEVT_CHAR, &CSchoolDialog::OnNumberChar, this);
    numberText->Bind(wxEVT_TEXT_PASTE, &CSchoolDialog::OnNumberPaste, this);
    CreateOkButton(this, at(150, 180), size(50, 14));
    CreateCancelButton(this, at(204, 180), size(50, 14));
    modified = false;
}

void CSchoolDialog::OnNumberChar(wxKeyEvent& event)
{
    const wxChar c = event.GetUnicodeKey();
    const bool typed = c != WXK_NONE && c >= ' ' && c != WXK_DELETE && !event.ControlDown() && !event.AltDown();
    if (typed && RoomInNumber(numberText) == 0)
    {
        wxBell();
        return;
    }
    event.Skip();
}

void CSchoolDialog::OnNumberPaste(wxClipboardTextEvent& event)
{
    wxString text;
    if (wxTheClipboard->Open())
    {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    const size_t room = RoomInNumber(numberText);
    if (text.length() <= room)
    {
        event.Skip();
        return;
    }
    // What fits goes in, as typing it would.
    if (room > 0)
        numberText->WriteText(text.Left(room));
    wxBell();
}

void CSchoolDialog::OnOK(wxCommandEvent& event)
{
    if (modified)
    {
        CSchool& school = g_document.school;
        wxString* fields[] = {&school.name, &school.address, &school.address2, &school.tel, &school.id};
        const wxTextCtrl* texts[] = {nameText, addressText, billingText, telText, numberText};
        for (size_t i = 0; i < 5; ++i)
            *fields[i] = texts[i]->GetValue() != shown[i] ? texts[i]->GetValue() : filled[i];
        g_document.modified = true;
    }
    event.Skip();
}
