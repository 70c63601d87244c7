#include "ui/recorddialog.h"

#include "platform/gui/focus.h"
#include "ui/dialogcontrols.h"
#include "ui/drawing.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dateevt.h>

CRecordDialog::CRecordDialog(wxWindow* parent, const wxString& title, const wxSize& clientDialogUnits)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    SetFont(g_dialogFont);
    SetClientSize(ConvertDialogToPixels(clientDialogUnits));
    CentreOnParent();
    FocusFirstFieldWhenShown(this);
    Bind(wxEVT_CHAR_HOOK, &CRecordDialog::OnCharHook, this);
}

void CRecordDialog::OnCharHook(wxKeyEvent& event)
{
    // GTK opens a choice's list on Enter; in these dialogs Enter in a choice is "OK", as in a field.
    const int key = event.GetKeyCode();
    auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
    bool inChoice = false;
    for (wxWindow* child : GetChildren())
        inChoice = inChoice || (dynamic_cast<wxChoice*>(child) && HasFocusWithin(child));
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && inChoice && ok && ok->IsEnabled())
    {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
        return;
    }
    event.Skip();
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
