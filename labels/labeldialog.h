// "Etiquette personnalisée": the school that takes responsibility for a custom label (name, address,
// telephone) and the label's chemical identification and quantity.
#pragma once

#include "ui/propertysheet.h"

class CLabel;
class wxPanel;
class wxTextCtrl;

class CLabelDialog : public CPropertySheetDialog
{
public:
    explicit CLabelDialog(wxWindow* parent);

    // The identification and quantity of the label; the school of a custom label is the one it was made
    // with. Clears the modified flag.
    void SetLabel(const CLabel& label);
    // Writes the identification, quantity and school into the label and makes it custom.
    void GetLabel(CLabel& label) const;
    // False, after saying what is missing on the page that holds it, while a school field or the
    // identification is empty.
    bool CheckValues();

    bool IsModified() const { return modified; }
    wxTextCtrl* GetSchoolNameText() const { return schoolNameText; }
    wxTextCtrl* GetSchoolAddressText() const { return schoolAddressText; }
    wxTextCtrl* GetSchoolTelText() const { return schoolTelText; }
    wxTextCtrl* GetIdentificationText() const { return identificationText; }
    wxTextCtrl* GetQuantityText() const { return quantityText; }

protected:
    void OnModified(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    void CreatePages();
    void CreateSchoolPage();
    void CreateLabelPage();
    // Shows the page (with its page-change events) and puts the focus in the field.
    void ShowField(wxPanel* page, wxTextCtrl* field);

    bool modified = false;
    wxPanel* schoolPage = nullptr;
    wxPanel* labelPage = nullptr;
    wxTextCtrl* schoolNameText = nullptr;
    wxTextCtrl* schoolAddressText = nullptr;
    wxTextCtrl* schoolTelText = nullptr;
    wxTextCtrl* identificationText = nullptr;
    wxTextCtrl* quantityText = nullptr;
    wxDECLARE_EVENT_TABLE();
};
