// Every message box of the program goes through here, so that tests can answer them.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// Shows text with the application name as caption; returns wxOK, wxYES, wxNO or wxCANCEL.
int ShowMessageBox(const wxString& text, long style, wxWindow* parent = nullptr);

using MessageBoxHandler = std::function<int(const wxString& text, const wxString& caption, long style, wxWindow* parent)>;
// Replaces the real box (an empty handler restores it); returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
