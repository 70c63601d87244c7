// Lists the document's providers and adds, edits and deletes them; every change is made to the
// document at once.
#pragma once

#include "ui/listdialog.h"

struct CProvider;

class CProvidersDialog : public CListDialog
{
public:
    explicit CProvidersDialog(wxWindow* parent);

    CProvider* GetRowProvider(long row) const;

protected:
    bool AddRecord(wxString& name, wxUIntPtr& data) override;
    bool EditRecord(long row, wxString& name) override;
    // The seven fields.
    void FillRow(long row) override;
    void RemoveRecord(long row) override;
};
