#include "stock/providersdialog.h"

#include "model/document.h"
#include "platform/gui/listhelpers.h"
#include "stock/providerdialog.h"
#include "ui/dialogcontrols.h"

#include <wx/listctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CProvidersDialog, CListDialog)
    EVT_BUTTON(wxID_ADD, CProvidersDialog::OnAdd)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
const wxString k_columns[] = {"Nom", "Adresse", wxS("Tél"), "Fax", "Internet", "e-mail", "Code client"};
const wxString CProvider::* const k_columnFields[] = {&CProvider::name,     &CProvider::address, &CProvider::tel,
                                                      &CProvider::fax,      &CProvider::internet, &CProvider::email,
                                                      &CProvider::clientCode};
}

CProvidersDialog::CProvidersDialog(wxWindow* parent) : CListDialog(parent, "Fournisseurs")
{
    CreateList(0);
    for (size_t column = 0; column < WXSIZEOF(k_columns); ++column)
        AppendListColumn(list, k_columns[column], wxLIST_FORMAT_LEFT, 80);
    for (CProvider* provider : g_document.providers)
        InsertProviderItem(provider);
    StripeListRows(list);
    CreateOkButton(this, DialogPoint(this, 204, 276), DialogSize(this, 50, 14), "Fermer");
    UpdateListButtons();
}

long CProvidersDialog::InsertProviderItem(CProvider* provider)
{
    const long row = InsertSortedItem(list, provider->name);
    SetProviderItem(row, provider);
    list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(provider));
    return row;
}

void CProvidersDialog::SetProviderItem(long row, const CProvider* provider)
{
    for (size_t column = 0; column < WXSIZEOF(k_columnFields); ++column)
        list->SetItem(row, static_cast<int>(column), provider->*k_columnFields[column]);
}

CProvider* CProvidersDialog::GetRowProvider(long row) const
{
    return reinterpret_cast<CProvider*>(list->GetItemData(row));
}

void CProvidersDialog::OnAdd(wxCommandEvent&)
{
    CProviderDialog dialog(this, "Nouveau fournisseur");
    if (dialog.ShowModal() != wxID_OK)
        return;
    CProvider* provider = new CProvider;
    dialog.GetProvider(*provider);
    g_document.providers.Add(provider);
    g_document.modified = true;
    AddRow([this, provider] { return InsertProviderItem(provider); });
}

void CProvidersDialog::EditRow(long row)
{
    EditProvider(row);
}

void CProvidersDialog::EditProvider(long row)
{
    CProvider* provider = GetRowProvider(row);
    CProviderDialog dialog(this, wxString::Format(wxS("Propriétés de %s"), provider->name));
    dialog.SetProvider(*provider);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return;
    dialog.GetProvider(*provider);
    g_document.modified = true;
    SetProviderItem(row, provider);
    list->EnsureVisible(SortRow(row));
}

void CProvidersDialog::DeleteSelected()
{
    if (ConfirmRemove(wxS("Voulez-vous vraiment supprimer le fournisseur \"%s\"?"),
                      wxS("Voulez-vous vraiment supprimer les fournisseurs sélectionnés?")))
        RemoveSelected();
}

void CProvidersDialog::RemoveSelected()
{
    list->Freeze();
    for (long row = GetFirstSelected(); row >= 0; row = GetFirstSelected())
    {
        CProvider* provider = GetRowProvider(row);
        g_document.providers.Remove(provider);
        g_document.modified = true;
        delete provider;
        list->DeleteItem(row);
    }
    StripeListRows(list);
    list->Thaw();
}
