// Controls that the stock dialogs make alike: the closing buttons and the spin controls.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxButton;
class wxSpinCtrl;
class wxWindow;

// GTK relabels a button made with the OK id ("Valider"): it is made with any id and takes the OK id
// afterwards. It is the default button ("Fermer" in the dialogs that change the document at once).
wxButton* CreateOkButton(wxWindow* parent, const wxPoint& pos, const wxSize& size, const wxString& label = "OK");
wxButton* CreateCancelButton(wxWindow* parent, const wxPoint& pos, const wxSize& size);

// A spin control from minimum to 2147483647 with the arrow keys. A GTK spin button is as wide as the
// digits of its maximum plus its two buttons: it gets at least that width, so that both buttons show.
wxSpinCtrl* CreateCountSpin(wxWindow* parent, const wxPoint& pos, const wxSize& size, int minimum, int initial);
