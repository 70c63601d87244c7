#include "stock/locationsdialog.h"

#include "model/document.h"
#include "platform/gui/listhelpers.h"
#include "stock/locationdialog.h"
#include "ui/dialogcontrols.h"

#include <wx/listctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CLocationsDialog, CListDialog)
    EVT_BUTTON(wxID_ADD, CLocationsDialog::OnAdd)
    EVT_BUTTON(wxID_OK, CLocationsDialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CLocationsDialog::CLocationsDialog(wxWindow* parent) : CListDialog(parent, "Salles")
{
    CreateList(0);
    list->InsertColumn(0, "Nom", wxLIST_FORMAT_LEFT, list->GetClientSize().x);
    for (const wxString& room : g_document.rooms)
        InsertSortedItem(list, room);
    StripeListRows(list);
    CreateOkButton(this, DialogPoint(this, 150, 276), DialogSize(this, 50, 14));
    CreateCancelButton(this, DialogPoint(this, 204, 276), DialogSize(this, 50, 14));
    UpdateListButtons();
}

void CLocationsDialog::OnAdd(wxCommandEvent&)
{
    CLocationDialog dialog(this, "Nouvelle salle");
    if (dialog.ShowModal() != wxID_OK)
        return;
    AddRow([this, &dialog] { return InsertSortedItem(list, dialog.GetName()); });
    modified = true;
}

void CLocationsDialog::EditRow(long row)
{
    EditRoom(row);
}

void CLocationsDialog::EditRoom(long row)
{
    const wxString name = list->GetItemText(row);
    CLocationDialog dialog(this, wxString::Format(wxS("Propriétés de %s"), name));
    dialog.SetName(name);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return;
    list->SetItemText(row, dialog.GetName());
    list->EnsureVisible(SortRow(row));
    modified = true;
}

void CLocationsDialog::DeleteSelected()
{
    if (ConfirmRemove(wxS("Voulez-vous vraiment supprimer la salle \"%s\"?"),
                      wxS("Voulez-vous vraiment supprimer les salles sélectionnées?")))
        RemoveSelected();
}

void CLocationsDialog::RemoveSelected()
{
    list->Freeze();
    for (long row = GetFirstSelected(); row >= 0; row = GetFirstSelected())
    {
        list->DeleteItem(row);
        modified = true;
    }
    list->Thaw();
    list->Refresh();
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
