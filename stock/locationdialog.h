// Asks for the name of one room.
#pragma once

#include "ui/recorddialog.h"

class wxTextCtrl;

class CLocationDialog : public CRecordDialog
{
public:
    // The name field holds "Nouvelle salle".
    CLocationDialog(wxWindow* parent, const wxString& title);

    // The room's name, without a change notice; the modified flag is cleared.
    void SetName(const wxString& name);
    // The name as typed.
    wxString GetName() const;
    // False after telling the user: the name is empty or cannot be stored.
    bool CheckValues();

    wxTextCtrl* GetNameText() const { return nameText; }

protected:
    void OnOK(wxCommandEvent& event);

private:
    wxTextCtrl* nameText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
