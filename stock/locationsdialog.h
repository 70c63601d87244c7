// Lists the document's rooms and adds, renames and deletes them. The rows are a working copy: the
// document's rooms are replaced by them only on "OK" after a change.
#pragma once

#include "ui/listdialog.h"

class CLocationsDialog : public CListDialog
{
public:
    explicit CLocationsDialog(wxWindow* parent);

    void EditRoom(long row);
    void EditRow(long row) override;
    // Asks once, then deletes every selected row.
    void DeleteSelected() override;
    void RemoveSelected();

    // Set by the first add, rename or delete, even one that a later step undoes.
    bool IsModified() const { return modified; }

protected:
    void OnAdd(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    bool modified = false;

    wxDECLARE_EVENT_TABLE();
};
