#include "ui/recorddialog.h"

#include <wx/dateevt.h>

void CRecordDialog::OnModified(wxCommandEvent& event)
{
    modified = true;
    event.Skip();
}

void CRecordDialog::OnModified(wxDateEvent& event)
{
    modified = true;
    event.Skip();
}
