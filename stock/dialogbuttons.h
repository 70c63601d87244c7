// The "OK" and "Annuler" buttons that end the stock dialogs.
#pragma once

#include <wx/gdicmn.h>

class wxButton;
class wxWindow;

// GTK relabels a button made with the OK id ("Valider"): it is made with any id and takes the OK id
// afterwards. It is the default button.
wxButton* CreateOkButton(wxWindow* parent, const wxPoint& pos, const wxSize& size);
wxButton* CreateCancelButton(wxWindow* parent, const wxPoint& pos, const wxSize& size);
