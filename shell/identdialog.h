// Login dialog: a user name and a password that must belong to one of the document's accounts.
#pragma once

#include <wx/dialog.h>

class CDocument;
class CUser;
class wxComboBox;
class wxTextCtrl;

enum ELoginResult
{
    LOGIN_ACCEPTED,
    LOGIN_EMPTY_NAME,
    LOGIN_REFUSED
};

// The decision alone: the first account of exactly that name, and its password. `user` is set
// only when accepted.
ELoginResult CheckLogin(const CDocument& document, const wxString& name, const wxString& password, CUser*& user);

class CIdentDialog : public wxDialog
{
public:
    explicit CIdentDialog(wxWindow* parent);

    // False (after saying so) when the name field is empty.
    bool CheckValues();

    wxComboBox* GetNameBox() const { return nameBox; }
    wxTextCtrl* GetPasswordBox() const { return passwordBox; }

protected:
    void OnOK(wxCommandEvent& event);

private:
    void CreateControls();

    wxComboBox* nameBox = nullptr;
    wxTextCtrl* passwordBox = nullptr;
    wxDECLARE_EVENT_TABLE();
};
