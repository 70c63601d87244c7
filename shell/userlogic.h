// What may happen to the document's accounts, without a window.
#pragma once

class CDocument;
struct CUser;

enum EUserDeletion
{
    USER_DELETABLE,
    USER_BUILT_IN, // the built-in administrator stays
    USER_CURRENT   // nobody deletes the account they are logged in with
};

EUserDeletion CheckUserDeletion(const CDocument& document, const CUser* user);

// Takes the account out of the document and deletes it; each booking is linked again to the account
// of its teacher's name, so none keeps the deleted one. Bookings keep their teacher's name.
void DeleteUser(CDocument& document, CUser* user);
