#include "stock/locationsdialog.h"

#include "model/document.h"
#include "platform/gui/listhelpers.h"
#include "stock/locationdialog.h"
#include "ui/dialogcontrols.h"

#include <wx/listctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CLocationsDialog, CListDialog)
    EVT_BUTTON(wxID_OK, CLocationsDialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CLocationsDialog::CLocationsDialog(wxWindow* parent)
    : CListDialog(parent, "Salles", wxS("Voulez-vous vraiment supprimer la salle \"%s\"?"),
                  wxS("Voulez-vous vraiment supprimer les salles sélectionnées?"))
{
    restripeAfterRemoval = false;
    CreateList(0);
    list->InsertColumn(0, "Nom", wxLIST_FORMAT_LEFT, list->GetClientSize().x);
    for (const wxString& room : g_document.rooms)
        InsertRecordRow(room, 0);
    StripeListRows(list);
    CreateOkButton(this, DialogPoint(this, 150, 276), DialogSize(this, 50, 14));
    CreateCancelButton(this, DialogPoint(this, 204, 276), DialogSize(this, 50, 14));
    UpdateListButtons();
}

bool CLocationsDialog::AddRecord(wxString& name, wxUIntPtr&)
{
    CLocationDialog dialog(this, "Nouvelle salle");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetName();
    modified = true;
    return true;
}

bool CLocationsDialog::EditRecord(long row, wxString& name)
{
    const wxString old = list->GetItemText(row);
    CLocationDialog dialog(this, wxString::Format(wxS("Propriétés de %s"), old));
    dialog.SetName(old);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return false;
    name = dialog.GetName();
    modified = true;
    return true;
}

void CLocationsDialog::RemoveRecord(long)
{
    modified = true;
}

void CLocationsDialog::OnOK(wxCommandEvent& event)
{
    if (modified)
    {
        g_document.rooms.Clear();
        for (long row = 0; row < list->GetItemCount(); ++row)
            g_document.rooms.Add(list->GetItemText(row));
        g_document.modified = true;
    }
    event.Skip();
}
