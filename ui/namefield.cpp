#include "ui/namefield.h"

#include "model/names.h"
#include "platform/gui/messagebox.h"

#include <wx/textctrl.h>

bool CheckNameField(wxTextCtrl* field, const wxString& emptyMessage, wxWindow* dialog)
{
    switch (CheckRecordName(field->GetValue()))
    {
    case NAME_OK:
        return true;
    case NAME_EMPTY:
        ShowMessageBox(emptyMessage, wxOK | wxICON_EXCLAMATION, dialog);
        break;
    case NAME_UNSTORABLE:
        ShowMessageBox(wxS("Le nom ne peut contenir ni saut de ligne ni caractère de contrôle."),
                       wxOK | wxICON_EXCLAMATION, dialog);
        field->SelectAll();
        break;
    }
    field->SetFocus();
    return false;
}
