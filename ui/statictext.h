// Label without background, so a panel's gradient shows through it; keeps its size when its text changes.
#pragma once

#include <wx/stattext.h>

class CMyStaticText : public wxStaticText
{
public:
    CMyStaticText(wxWindow* parent, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
};
