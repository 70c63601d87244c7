// The completion list of a one-line text field: GTK's entry completion, which the toolkit's
// auto-completion puts on the field.
#pragma once

#include <wx/string.h>

#include <functional>

class wxTextCtrl;

// True while the field's list of completions is shown.
bool IsCompletionListShown(const wxTextCtrl* field);

// Calls `chosen` with the completion the user takes from the list (Enter on the highlighted one, or a
// click on one); the field's text is left to it. Once per list: call it again after the completions were
// given anew.
void OnCompletionChosen(wxTextCtrl* field, std::function<void(const wxString&)> chosen);
