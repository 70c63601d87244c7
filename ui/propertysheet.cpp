#include "ui/propertysheet.h"

#include "ui/dialogcontrols.h"
#include "ui/drawing.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(CPropertySheetDialog, wxPropertySheetDialog)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, CPropertySheetDialog::OnPageChanged)
wxEND_EVENT_TABLE()

bool CPropertySheetDialog::CreateSheet(wxWindow* parent, const wxString& title)
{
    if (!Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"))
        return false;
    SetFont(g_dialogFont);
    if (wxBookCtrlBase* book = GetBookCtrl())
        book->SetFont(g_dialogFont);
    FocusFirstFieldWhenShown(this);
    return true;
}

void CPropertySheetDialog::FinishSheet(const wxSize& clientDialogUnits)
{
    // The toolkit's own buttons would take GTK's stock labels ("Valider") and GTK's order: the program's
    // say "OK" and "Annuler" in the order of every other dialog.
    AddOkCancelRow(this, GetInnerSizer());
    GetInnerSizer()->AddSpacer(2);
    LayoutDialog(0);
    SetClientSize(ConvertDialogToPixels(clientDialogUnits));
    Layout();
    CentreOnParent(wxBOTH);
}

void CPropertySheetDialog::OnPageChanged(wxBookCtrlEvent& event)
{
    const int selection = event.GetSelection();
    wxBookCtrlBase* book = wxDynamicCast(event.GetEventObject(), wxBookCtrlBase);
    if (!book)
        book = GetBookCtrl();
    if (selection != wxNOT_FOUND && book && static_cast<size_t>(selection) < book->GetPageCount())
        if (wxWindow* page = book->GetPage(static_cast<size_t>(selection)))
        {
            wxWindow* field = FindFirstField(page);
            (field ? field : page)->SetFocus();
        }
    event.Skip();
}
