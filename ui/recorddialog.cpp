#include "ui/recorddialog.h"

#include "ui/dialogcontrols.h"
#include "ui/drawing.h"

#include <wx/dateevt.h>

CRecordDialog::CRecordDialog(wxWindow* parent, const wxString& title, const wxSize& clientDialogUnits)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    SetFont(g_dialogFont);
    SetClientSize(ConvertDialogToPixels(clientDialogUnits));
    CentreOnParent();
    FocusFirstFieldWhenShown(this);
}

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
