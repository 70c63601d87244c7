// The school's details that the order form prints: name, delivery and billing addresses, telephone and
// national school number. OK after an edit writes all five into the document's school.
#pragma once

#include "ui/recorddialog.h"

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

private:
    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* addressText = nullptr;
    wxTextCtrl* billingText = nullptr;
    wxTextCtrl* telText = nullptr;
    wxTextCtrl* numberText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
