// Base of the property-sheet dialogs (procedure, custom label): the dialog font on the sheet and its
// notebook, "OK" and "Annuler" under the notebook, and the page change that focuses the first field of the
// page shown (the first page's when the sheet opens).
#pragma once

#include <wx/propdlg.h>

class wxBookCtrlEvent;

class CPropertySheetDialog : public wxPropertySheetDialog
{
public:
    CPropertySheetDialog() = default;

protected:
    // Creates the sheet (default dialog style, name "dialog") and sets the dialog font on it and its
    // notebook; the pages are added after it.
    bool CreateSheet(wxWindow* parent, const wxString& title);
    // After the pages: the buttons, the toolkit's layout, the client size in dialog units, centred on
    // the parent.
    void FinishSheet(const wxSize& clientDialogUnits);

    // A page that becomes the shown one takes the focus, which its panel passes to its first control.
    void OnPageChanged(wxBookCtrlEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
