// Lists the document's providers and adds, edits and deletes them; every change is made to the
// document at once.
#pragma once

#include "ui/listdialog.h"

struct CProvider;

class CProvidersDialog : public CListDialog
{
public:
    explicit CProvidersDialog(wxWindow* parent);

    // A row placed in name order: the seven fields and the record as item data.
    long InsertProviderItem(CProvider* provider);
    void SetProviderItem(long row, const CProvider* provider);
    CProvider* GetRowProvider(long row) const;

    void EditProvider(long row);
    void EditRow(long row) override;
    // Asks once, then removes every selected provider.
    void DeleteSelected() override;
    void RemoveSelected();

protected:
    void OnAdd(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
