#include "ui/access.h"

#include "model/document.h"
#include "platform/gui/messagebox.h"

#include <wx/app.h>

bool CheckAccessLevel(int level)
{
    const CUser* user = g_document.currentUser;
    if (user && user->level >= level)
        return true;
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString("Tessaroc");
    ShowMessageBox(wxString::Format(wxS("Vous ne disposez pas du niveau d'accès requis pour utiliser cette "
                                        "fonctionnalité. Veuillez contacter un administrateur du logiciel %s."),
                                    appName),
                   wxOK | wxICON_ERROR, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    return false;
}
