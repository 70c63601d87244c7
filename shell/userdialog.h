// Edits one user account: name, password, access level and colour.
#pragma once

#include "ui/recorddialog.h"

struct CUser;
class wxChoice;
class wxTextCtrl;

class CUserDialog : public CRecordDialog
{
public:
    CUserDialog(wxWindow* parent, const wxString& title);

    // Shows the account (never its password) and remembers it as the one being edited, which keeps
    // its own name.
    void SetUser(const CUser& user);
    // The entries into the account: a password only when one was typed, the same in both fields;
    // the level only when it may change (never the built-in account's).
    void GetUser(CUser& user) const;
    // False after telling the user: an empty or unstorable name, a name another account has, or a
    // password and confirmation that differ (both fields are then emptied).
    bool CheckValues();

    wxTextCtrl* GetNameText() const { return nameText; }
    wxTextCtrl* GetPasswordText() const { return passwordText; }
    wxTextCtrl* GetConfirmationText() const { return confirmationText; }
    wxChoice* GetLevelCombo() const { return levelCombo; }
    wxChoice* GetColourCombo() const { return colourCombo; }

protected:
    void OnOK(wxCommandEvent& event);

private:
    void CreateControls();
    void Fill(const CUser& user);

    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* passwordText = nullptr;
    wxTextCtrl* confirmationText = nullptr;
    wxChoice* levelCombo = nullptr;
    wxChoice* colourCombo = nullptr;
    const CUser* editedUser = nullptr;

    wxDECLARE_EVENT_TABLE();
};
