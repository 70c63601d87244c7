#include "shell/userlogic.h"

#include "model/document.h"

EUserDeletion CheckUserDeletion(const CDocument& document, const CUser* user)
{
    if (user->builtIn)
        return USER_BUILT_IN;
    if (user == document.currentUser)
        return USER_CURRENT;
    return USER_DELETABLE;
}

void DeleteUser(CDocument& document, CUser* user)
{
    document.users.Remove(user);
    document.ResolveEventUsers();
    document.modified = true;
    delete user;
}
