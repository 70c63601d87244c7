// Controls that the stock dialogs make alike: the closing buttons and the spin controls.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxButton;
class wxSpinCtrl;
class wxStaticLine;
class wxStaticText;
class wxWindow;

// Dialog units of the window's font, in pixels.
wxPoint DialogPoint(const wxWindow* dialog, int x, int y);
wxSize DialogSize(const wxWindow* dialog, int width, int height);
// A label that keeps its size, placed and sized in dialog units.
wxStaticText* CreateDialogLabel(wxWindow* dialog, const wxString& text, int x, int y, int width, int height);
// A horizontal line of that width in dialog units.
wxStaticLine* CreateDialogLine(wxWindow* dialog, int x, int y, int width);

// GTK relabels a button made with the OK id ("Valider"): it is made with any id and takes the OK id
// afterwards. It is the default button ("Fermer" in the dialogs that change the document at once).
wxButton* CreateOkButton(wxWindow* parent, const wxPoint& pos, const wxSize& size, const wxString& label = "OK");
wxButton* CreateCancelButton(wxWindow* parent, const wxPoint& pos, const wxSize& size);

// A spin control from minimum to 2147483647 with the arrow keys. A GTK spin button is as wide as the
// digits of its maximum plus its two buttons: it gets at least that width, so that both buttons show.
wxSpinCtrl* CreateCountSpin(wxWindow* parent, const wxPoint& pos, const wxSize& size, int minimum, int initial);
