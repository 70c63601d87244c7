// Lists the document's user accounts and adds, edits and deletes them; every change is made to the
// document at once.
#pragma once

#include "ui/listdialog.h"

struct CUser;

class CUsersDialog : public CListDialog
{
public:
    explicit CUsersDialog(wxWindow* parent);

    CUser* GetRowUser(long row) const;

protected:
    bool AddRecord(wxString& name, wxUIntPtr& data) override;
    bool EditRecord(long row, wxString& name) override;
    // The level's name.
    void FillRow(long row) override;
    // Neither the built-in account nor the current one.
    bool CanRemove(long row) override;
    void RemoveRecord(long row) override;
};
