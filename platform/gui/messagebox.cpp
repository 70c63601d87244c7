// The box itself is GTK's message dialog, built here rather than through the toolkit's: GTK 3 shows no
// icon for a message type, so the icon theme's icon of the kind is given to it as its image.
#include "platform/gui/messagebox.h"

#include "platform/programfile.h"

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

GtkMessageType MessageType(long style)
{
    if (style & wxICON_ERROR)
        return GTK_MESSAGE_ERROR;
    if (style & wxICON_EXCLAMATION)
        return GTK_MESSAGE_WARNING;
    if (style & wxICON_QUESTION)
        return GTK_MESSAGE_QUESTION;
    if (style & wxICON_INFORMATION)
        return GTK_MESSAGE_INFO;
    return GTK_MESSAGE_OTHER;
}

int Response(int answer)
{
    switch (answer)
    {
    case wxYES: return GTK_RESPONSE_YES;
    case wxNO: return GTK_RESPONSE_NO;
    case wxCANCEL: return GTK_RESPONSE_CANCEL;
    default: return GTK_RESPONSE_OK;
    }
}

// The icon, or its symbolic form in a theme that has only that.
GtkWidget* MakeIcon(const wxString& name)
{
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    wxString found = name;
    if (theme && !gtk_icon_theme_has_icon(theme, name.utf8_str()) &&
        gtk_icon_theme_has_icon(theme, (name + "-symbolic").utf8_str()))
        found = name + "-symbolic";
    GtkWidget* image = gtk_image_new_from_icon_name(found.utf8_str(), GTK_ICON_SIZE_DIALOG);
    gtk_widget_show(image);
    return image;
}

int RunBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    const CMessageBoxLook look = DescribeMessageBox(style);
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    GtkWindow* owner = top && top->GetHandle() ? GTK_WINDOW(top->GetHandle()) : nullptr;
    wxString shown = text;
    shown.Replace("\r\n", "\n");

    GtkWidget* dialog = gtk_message_dialog_new(owner, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               MessageType(style), GTK_BUTTONS_NONE, "%s",
                                               static_cast<const char*>(shown.utf8_str()));
    gtk_window_set_title(GTK_WINDOW(dialog), caption.utf8_str());
    if (!look.icon.empty())
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), MakeIcon(look.icon));
    for (const CMessageBoxButton& button : look.buttons)
        gtk_dialog_add_button(GTK_DIALOG(dialog), ("_" + button.label).utf8_str(), Response(button.answer));
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), Response(look.defaultAnswer));

    // A window holding the pointer would take the clicks meant for the box.
    if (wxWindow* captured = wxWindow::GetCapture())
        captured->GTKReleaseMouseAndNotify();
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    for (const CMessageBoxButton& button : look.buttons)
        if (Response(button.answer) == response)
            return button.answer;
    return look.closeAnswer;
}
}

CMessageBoxLook DescribeMessageBox(long style)
{
    CMessageBoxLook look;
    if (style & wxICON_ERROR)
        look.icon = "dialog-error";
    else if (style & wxICON_EXCLAMATION)
        look.icon = "dialog-warning";
    else if (style & wxICON_QUESTION)
        look.icon = "dialog-question";
    else if (style & wxICON_INFORMATION)
        look.icon = "dialog-information";

    // GNOME's order: the answer that goes on at the right, cancel beside it, "Non" at the far left.
    const bool yesNo = (style & wxYES_NO) == wxYES_NO;
    const bool cancel = (style & wxCANCEL) != 0;
    if (yesNo)
        look.buttons.push_back({"Non", wxNO});
    if (cancel)
        look.buttons.push_back({"Annuler", wxCANCEL});
    if (yesNo)
        look.buttons.push_back({"Oui", wxYES});
    else if ((style & wxOK) || !cancel)
        look.buttons.push_back({"OK", wxOK});

    look.defaultAnswer = yesNo ? wxYES : wxOK;
    if (yesNo && (style & wxNO_DEFAULT))
        look.defaultAnswer = wxNO;
    if (cancel && (style & wxCANCEL_DEFAULT))
        look.defaultAnswer = wxCANCEL;
    bool offered = false;
    for (const CMessageBoxButton& button : look.buttons)
        offered = offered || button.answer == look.defaultAnswer;
    if (!offered)
        look.defaultAnswer = look.buttons.back().answer;
    look.closeAnswer = cancel ? wxCANCEL : (yesNo ? wxNO : wxOK);
    return look;
}

wxWindow* MainWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

int ShowMessageBox(const wxString& text, long style, wxWindow* parent)
{
    const wxString caption = AppName();
    if (Handler())
        return Handler()(text, caption, style, parent);
    return RunBox(text, caption, style, parent);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = Handler();
    Handler() = std::move(handler);
    return previous;
}
