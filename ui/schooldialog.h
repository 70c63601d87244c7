// The school's details that the order form prints: name, delivery and billing addresses, telephone and
// national school number. OK after an edit writes all five into the document's school; a field shows what is
// stored, and the national number's limit of 8 characters holds for what is typed or pasted into it.
#pragma once

#include "ui/recorddialog.h"

class wxClipboardTextEvent;
class wxTextCtrl;

class CSchoolDialog : public CRecordDialog
{
public:
    explicit CSchoolDialog(wxWindow* parent);

    wxTextCtrl* GetNameText() const { return nameText; }
    wxTextCtrl* GetAddressText() const { return addressText; }
    wxTextCtrl* GetBillingText() const { return billingText; }
    wxTextCtrl* GetTelText() const { return telText; }
    wxTextCtrl* GetNumberText() const { return numberText; }

protected:
    void CreateControls();
    void OnOK(wxCommandEvent& event);
    void OnNumberChar(wxKeyEvent& event);
    void OnNumberPaste(wxClipboardTextEvent& event);

private:
    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* addressText = nullptr;
    wxTextCtrl* billingText = nullptr;
    wxTextCtrl* telText = nullptr;
    wxTextCtrl* numberText = nullptr;
    // The values the fields were filled with, and their texts as the fields gave them back: a field
    // left as it was gives back the value, whatever the field made of it.
    wxString filled[5];
    wxString shown[5];

    wxDECLARE_EVENT_TABLE();
};
