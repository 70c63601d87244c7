// Lists the document's user accounts and adds, edits and deletes them; every change is made to the
// document at once.
#pragma once

#include "ui/listdialog.h"

struct CUser;

class CUsersDialog : public CListDialog
{
public:
    explicit CUsersDialog(wxWindow* parent);

    // A row placed in name order: the name, the level's name and the account as item data.
    long InsertUserItem(CUser* user);
    void SetUserItem(long row, const CUser* user);
    CUser* GetRowUser(long row) const;

    void EditUser(long row);
    void EditRow(long row) override;
    void DeleteSelected() override;

protected:
    void OnAdd(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
