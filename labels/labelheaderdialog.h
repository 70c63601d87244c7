// "En-tête des étiquettes": the text printed at the top of every standard label, the address and
// telephone to call about the product; left empty, the labels print the school's details.
#pragma once

#include "ui/recorddialog.h"

class wxTextCtrl;

class CLabelHeaderDialog : public CRecordDialog
{
public:
    CLabelHeaderDialog(wxWindow* parent, const wxString& header);

    // The text typed, without blank lines or spaces around it.
    wxString GetHeader() const;
    wxTextCtrl* GetHeaderText() const { return headerText; }

private:
    wxTextCtrl* headerText = nullptr;
    wxDECLARE_EVENT_TABLE();
};
