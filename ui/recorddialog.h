// Base of the dialogs that edit one record (booking, room, provider, user): their modified flag says
// whether the user edited anything, since the dialog fills its controls without change events.
#pragma once

#include <wx/dialog.h>

class wxDateEvent;

class CRecordDialog : public wxDialog
{
public:
    using wxDialog::wxDialog;
    // A dialog in the dialog font, its client area of that size in dialog units, centred on its parent.
    CRecordDialog(wxWindow* parent, const wxString& title, const wxSize& clientDialogUnits);

    bool IsModified() const { return modified; }

protected:
    // The one change handler of these dialogs: any change notice sets the flag and goes on
    // (EVT_TEXT(wxID_ANY, CMyDialog::OnModified), EVT_DATE_CHANGED(id, CMyDialog::OnModified), ...).
    void OnModified(wxCommandEvent& event);
    void OnModified(wxDateEvent& event);

    bool modified = false;

private:
    void OnCharHook(wxKeyEvent& event);
};
