// Accounts added to the open document by the GUI tests.
#pragma once

#include "model/document.h"

// An account of that name and level (and password, kept as its verifier), owned by the document from now on.
inline CUser* AddUser(const wxString& name, int level, const wxString& password = wxString())
{
    CUser* user = new CUser;
    user->name = name;
    user->level = level;
    user->SetPassword(password);
    g_document.users.Add(user);
    return user;
}
