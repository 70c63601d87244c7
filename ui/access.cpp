#include "ui/access.h"

#include "model/document.h"
#include "platform/gui/messagebox.h"
#include "platform/programfile.h"


bool HasAccessLevel(int level)
{
    const CUser* user = g_document.currentUser;
    return user && user->level >= level;
}

bool CheckAccessLevel(int level)
{
    if (HasAccessLevel(level))
        return true;
    ShowMessageBox(wxString::Format(wxS("Vous ne disposez pas du niveau d'accès requis pour utiliser cette "
                                        "fonctionnalité. Veuillez contacter un administrateur du logiciel %s."),
                                    AppName()),
                   wxOK | wxICON_ERROR, MainWindow());
    return false;
}
