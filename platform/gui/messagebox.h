// Every message box of the program goes through here, so that tests can answer them.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

// The window the program's boxes and dialogs stand over: the application's top window, or none.
wxWindow* MainWindow();

// Shows text with the application name as caption; returns wxOK, wxYES, wxNO or wxCANCEL.
int ShowMessageBox(const wxString& text, long style, wxWindow* parent = nullptr);

using MessageBoxHandler = std::function<int(const wxString& text, const wxString& caption, long style, wxWindow* parent)>;
// Replaces the real box (an empty handler restores it); returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// What the box of a style shows: the icon theme's icon of its kind (error for wxICON_ERROR, warning
// for wxICON_EXCLAMATION, question, information; none without an icon style), its buttons from left to
// right in GNOME's order ("Non", "Annuler", "Oui"; "Annuler", "OK"), the one Enter presses, and the answer of a box closed without one (Escape,
// the window's close box): Cancel when it has the button, else No, else OK.
struct CMessageBoxButton
{
    wxString label;
    int answer; // wxOK, wxYES, wxNO or wxCANCEL
};
struct CMessageBoxLook
{
    wxString icon;
    std::vector<CMessageBoxButton> buttons;
    int defaultAnswer;
    int closeAnswer;
};
CMessageBoxLook DescribeMessageBox(long style);
