#include "stock/providersdialog.h"

#include "model/document.h"
#include "platform/gui/listhelpers.h"
#include "stock/providerdialog.h"
#include "ui/dialogcontrols.h"

#include <wx/listctrl.h>

namespace
{
const wxString k_columns[] = {"Nom", "Adresse", wxS("Tél"), "Fax", "Internet", "e-mail", "Code client"};
const wxString CProvider::* const k_columnFields[] = {&CProvider::name,     &CProvider::address, &CProvider::tel,
                                                      &CProvider::fax,      &CProvider::internet, &CProvider::email,
                                                      &CProvider::clientCode};
}

CProvidersDialog::CProvidersDialog(wxWindow* parent)
    : CListDialog(parent, "Fournisseurs", wxS("Voulez-vous vraiment supprimer le fournisseur \"%s\"?"),
                  wxS("Voulez-vous vraiment supprimer les fournisseurs sélectionnés?"))
{
    CreateList(0);
    for (size_t column = 0; column < WXSIZEOF(k_columns); ++column)
        AppendListColumn(list, k_columns[column], wxLIST_FORMAT_LEFT, 80);
    for (CProvider* provider : g_document.providers)
        InsertRecordRow(provider->name, reinterpret_cast<wxUIntPtr>(provider));
    StripeListRows(list);
    CreateOkButton(this, DialogPoint(this, 204, 276), DialogSize(this, 50, 14), "Fermer");
    UpdateListButtons();
}

CProvider* CProvidersDialog::GetRowProvider(long row) const
{
    return reinterpret_cast<CProvider*>(list->GetItemData(row));
}

void CProvidersDialog::FillRow(long row)
{
    const CProvider* provider = GetRowProvider(row);
    for (size_t column = 1; column < WXSIZEOF(k_columnFields); ++column)
        list->SetItem(row, static_cast<int>(column), provider->*k_columnFields[column]);
}

bool CProvidersDialog::AddRecord(wxString& name, wxUIntPtr& data)
{
    CProviderDialog dialog(this, "Nouveau fournisseur");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    CProvider* provider = new CProvider;
    dialog.GetProvider(*provider);
    g_document.providers.Add(provider);
    g_document.modified = true;
    name = provider->name;
    data = reinterpret_cast<wxUIntPtr>(provider);
    return true;
}

bool CProvidersDialog::EditRecord(long row, wxString& name)
{
    CProvider* provider = GetRowProvider(row);
    CProviderDialog dialog(this, wxString::Format(wxS("Propriétés de %s"), provider->name));
    dialog.SetProvider(*provider);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return false;
    dialog.GetProvider(*provider);
    g_document.modified = true;
    name = provider->name;
    return true;
}

void CProvidersDialog::RemoveRecord(long row)
{
    CProvider* provider = GetRowProvider(row);
    g_document.providers.Remove(provider);
    g_document.modified = true;
    delete provider;
}
