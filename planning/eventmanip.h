// How the booking dialog edits the procedure a booking names: through the procedure dialog
// (planning/manipdialog.h), in one place, so that tests can stand in for that dialog.
#pragma once

#include <wx/string.h>

#include <functional>

class CManip;
class wxWindow;

// The procedure dialog over `parent` with that title, on a copy of the procedure; true when it ended with "OK"
// after a change, which is then copied into `manip`.
bool EditManip(wxWindow* parent, const wxString& title, CManip& manip);

using ManipEditor = std::function<bool(wxWindow* parent, const wxString& title, CManip& manip)>;
// Replaces the procedure dialog (an empty editor restores it); returns the previous editor.
ManipEditor SetManipEditor(ManipEditor editor);
