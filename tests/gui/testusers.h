// Accounts added to the open document by the GUI tests.
#pragma once

#include "model/document.h"

// An account of that name and level, owned by the document from now on.
inline CUser* AddUser(const wxString& name, int level)
{
    CUser* user = new CUser;
    user->name = name;
    user->level = level;
    g_document.users.Add(user);
    return user;
}
