#include "shell/usersdialog.h"

#include "model/document.h"
#include "platform/gui/listhelpers.h"
#include "platform/gui/messagebox.h"
#include "shell/userdialog.h"
#include "shell/userlogic.h"
#include "ui/dialogcontrols.h"

#include <wx/listctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CUsersDialog, CListDialog)
    EVT_BUTTON(wxID_ADD, CUsersDialog::OnAdd)
wxEND_EVENT_TABLE()
// clang-format on

CUsersDialog::CUsersDialog(wxWindow* parent) : CListDialog(parent, "Utilisateurs")
{
    CreateList(wxLC_SINGLE_SEL);
    AppendListColumn(list, "Nom", wxLIST_FORMAT_LEFT, 160);
    AppendListColumn(list, wxS("Niveau d'accès"), wxLIST_FORMAT_LEFT, 160);
    for (CUser* user : g_document.users)
        InsertUserItem(user);
    StripeListRows(list);
    CreateOkButton(this, DialogPoint(this, 204, 276), DialogSize(this, 50, 14), "Fermer");
    UpdateListButtons();
}

long CUsersDialog::InsertUserItem(CUser* user)
{
    const long row = InsertSortedItem(list, user->name);
    list->SetItem(row, 1, user->GetLevelName());
    list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(user));
    return row;
}

void CUsersDialog::SetUserItem(long row, const CUser* user)
{
    list->SetItemText(row, user->name);
    list->SetItem(row, 1, user->GetLevelName());
}

CUser* CUsersDialog::GetRowUser(long row) const
{
    return reinterpret_cast<CUser*>(list->GetItemData(row));
}

void CUsersDialog::OnAdd(wxCommandEvent&)
{
    CUserDialog dialog(this, "Nouvel utilisateur");
    if (dialog.ShowModal() != wxID_OK)
        return;
    CUser* user = new CUser;
    dialog.GetUser(*user);
    g_document.users.Add(user);
    g_document.modified = true;
    AddRow([this, user] { return InsertUserItem(user); });
}

void CUsersDialog::EditRow(long row)
{
    EditUser(row);
}

void CUsersDialog::EditUser(long row)
{
    CUser* user = GetRowUser(row);
    CUserDialog dialog(this, wxString::Format(wxS("Propriétés de %s"), user->name));
    dialog.SetUser(*user);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return;
    dialog.GetUser(*user);
    g_document.modified = true;
    SetUserItem(row, user);
    list->EnsureVisible(SortRow(row));
}

void CUsersDialog::DeleteSelected()
{
    const long row = GetFirstSelected();
    if (row < 0)
        return;
    CUser* user = GetRowUser(row);
    switch (CheckUserDeletion(g_document, user))
    {
    case USER_BUILT_IN:
        ShowMessageBox(wxS("L'utilisateur par défaut ne peut pas être supprimé."), wxOK | wxICON_ERROR, this);
        return;
    case USER_CURRENT:
        ShowMessageBox(wxS("L'utilisateur courant ne peut pas être supprimé."), wxOK | wxICON_ERROR, this);
        return;
    case USER_DELETABLE:
        break;
    }
    // The list selects one row at a time: there is no question for several.
    if (!ConfirmRemove(wxS("Voulez-vous vraiment supprimer l'utilisateur \"%s\"?"), wxString()))
        return;
    DeleteUser(g_document, user);
    list->Freeze();
    list->DeleteItem(row);
    StripeListRows(list);
    list->Thaw();
}
