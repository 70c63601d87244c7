#include "platform/gui/messagebox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace
{
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}
}

int ShowMessageBox(const wxString& text, long style, wxWindow* parent)
{
    const wxString caption = wxTheApp ? wxTheApp->GetAppName() : wxString("Tessaroc");
    if (Handler())
        return Handler()(text, caption, style, parent);
    // GTK's stock label for OK reads "Valider" in French; the program's boxes say "OK" like its dialogs.
    wxMessageDialog dialog(parent, text, caption, style);
    if ((style & wxOK) && (style & wxCANCEL))
        dialog.SetOKCancelLabels("OK", "Annuler");
    else if (style & wxOK)
        dialog.SetOKLabel("OK");
    switch (dialog.ShowModal())
    {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    default: return wxCANCEL;
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = Handler();
    Handler() = std::move(handler);
    return previous;
}
