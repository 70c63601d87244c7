// Edits the seven fields of one provider.
#pragma once

#include "model/document.h"
#include "ui/recorddialog.h"

#include <array>
#include <utility>

class wxTextCtrl;

class CProviderDialog : public CRecordDialog
{
public:
    CProviderDialog(wxWindow* parent, const wxString& title);

    // The record's fields, without change notices; the modified flag is cleared.
    void SetProvider(const CProvider& provider);
    // The fields as typed.
    void GetProvider(CProvider& provider) const;
    // False after telling the user: the name is empty or cannot be stored, or the address is empty.
    bool CheckValues();

    wxTextCtrl* GetNameText() const { return nameText; }
    wxTextCtrl* GetAddressText() const { return addressText; }
    wxTextCtrl* GetTelText() const { return telText; }
    wxTextCtrl* GetFaxText() const { return faxText; }
    wxTextCtrl* GetInternetText() const { return internetText; }
    wxTextCtrl* GetEmailText() const { return emailText; }
    wxTextCtrl* GetClientCodeText() const { return clientCodeText; }

protected:
    void OnOK(wxCommandEvent& event);

private:
    void CreateControls();
    // Each field of the record with its control, in the record's order.
    std::array<std::pair<wxString CProvider::*, wxTextCtrl*>, 7> Fields() const;

    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* addressText = nullptr;
    wxTextCtrl* telText = nullptr;
    wxTextCtrl* faxText = nullptr;
    wxTextCtrl* internetText = nullptr;
    wxTextCtrl* emailText = nullptr;
    wxTextCtrl* clientCodeText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
