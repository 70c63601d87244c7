#include "shell/usersdialog.h"

#include "model/document.h"
#include "platform/gui/listhelpers.h"
#include "platform/gui/messagebox.h"
#include "shell/userdialog.h"
#include "shell/userlogic.h"
#include "ui/dialogcontrols.h"

#include <wx/listctrl.h>

// The list selects one row at a time: there is no question for several.
CUsersDialog::CUsersDialog(wxWindow* parent)
    : CListDialog(parent, "Utilisateurs", wxS("Voulez-vous vraiment supprimer l'utilisateur \"%s\"?"), wxString())
{
    CreateList(wxLC_SINGLE_SEL);
    AppendListColumn(list, "Nom", wxLIST_FORMAT_LEFT, 160);
    AppendListColumn(list, wxS("Niveau d'accès"), wxLIST_FORMAT_LEFT, 160);
    for (CUser* user : g_document.users)
        InsertRecordRow(user->name, reinterpret_cast<wxUIntPtr>(user));
    StripeListRows(list);
    CreateOkButton(this, DialogPoint(this, 204, 276), DialogSize(this, 50, 14), "Fermer");
    UpdateListButtons();
}

CUser* CUsersDialog::GetRowUser(long row) const
{
    return reinterpret_cast<CUser*>(list->GetItemData(row));
}

void CUsersDialog::FillRow(long row)
{
    list->SetItem(row, 1, GetRowUser(row)->GetLevelName());
}

bool CUsersDialog::AddRecord(wxString& name, wxUIntPtr& data)
{
    CUserDialog dialog(this, "Nouvel utilisateur");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    CUser* user = new CUser;
    dialog.GetUser(*user);
    g_document.users.Add(user);
    g_document.modified = true;
    name = user->name;
    data = reinterpret_cast<wxUIntPtr>(user);
    return true;
}

bool CUsersDialog::EditRecord(long row, wxString& name)
{
    CUser* user = GetRowUser(row);
    CUserDialog dialog(this, wxString::Format(wxS("Propriétés de %s"), user->name));
    dialog.SetUser(*user);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return false;
    dialog.GetUser(*user);
    g_document.modified = true;
    name = user->name;
    return true;
}

bool CUsersDialog::CanRemove(long row)
{
    switch (CheckUserDeletion(g_document, GetRowUser(row)))
    {
    case USER_BUILT_IN:
        ShowMessageBox(wxS("L'utilisateur par défaut ne peut pas être supprimé."), wxOK | wxICON_ERROR, this);
        return false;
    case USER_CURRENT:
        ShowMessageBox(wxS("L'utilisateur courant ne peut pas être supprimé."), wxOK | wxICON_ERROR, this);
        return false;
    case USER_DELETABLE:
        break;
    }
    return true;
}

void CUsersDialog::RemoveRecord(long row)
{
    DeleteUser(g_document, GetRowUser(row));
}
