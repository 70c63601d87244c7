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
    return wxMessageBox(text, caption, style, parent);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = Handler();
    Handler() = std::move(handler);
    return previous;
}
