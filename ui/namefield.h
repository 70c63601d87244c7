// The name field of the dialogs that edit a named record (user, provider, room).
#pragma once

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// True when the field's name may be stored. Otherwise tells the user over the dialog (the empty
// message given, or that the name holds a line break or a control character), gives the field the
// focus and returns false.
bool CheckNameField(wxTextCtrl* field, const wxString& emptyMessage, wxWindow* dialog);
