#include "ui/statictext.h"

CMyStaticText::CMyStaticText(wxWindow* parent, const wxString& label, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxStaticText(parent, wxID_ANY, label, pos, size, style | wxST_NO_AUTORESIZE, "staticText")
{
    // GTK labels draw no background of their own: the parent's gradient shows through.
}
