// Lists the document's rooms and adds, renames and deletes them. The rows are a working copy: the
// document's rooms are replaced by them only on "OK" after a change.
#pragma once

#include "ui/listdialog.h"

class CLocationsDialog : public CListDialog
{
public:
    explicit CLocationsDialog(wxWindow* parent);

    // Set by the first add, rename or delete, even one that a later step undoes.
    bool IsModified() const { return modified; }

protected:
    // A room is its row's text: there is no record behind it.
    bool AddRecord(wxString& name, wxUIntPtr& data) override;
    bool EditRecord(long row, wxString& name) override;
    void RemoveRecord(long row) override;

    void OnOK(wxCommandEvent& event);

private:
    bool modified = false;

    wxDECLARE_EVENT_TABLE();
};
