// The labels page: the label of the product last found beside the sheet it is laid out on; search,
// label formats, the header of standard labels, custom label, safety data sheet, page setup and print.
#pragma once

#include <wx/arrstr.h>
#include <wx/window.h>

#include <vector>

class CLabelView;
class CPageView;

class CLabelChildView : public wxWindow
{
public:
    explicit CLabelChildView(wxWindow* parent);
    ~CLabelChildView() override;

    // The search keys of the product table, handed to the main window's search box.
    void BuildSearchList();
    void UpdateCommands();

    CLabelView* GetLabelView() const { return labelView; }
    const wxArrayString& GetSearchKeys() const { return searchKeys; }

protected:
    void OnShow(wxShowEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnSafetyDataSheet(wxCommandEvent& event);
    void OnCustomLabel(wxCommandEvent& event);
    void OnFormat(wxCommandEvent& event);
    // "En-tête des étiquettes...": the header of standard labels, kept in the options file.
    void OnLabelHeader(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);

private:
    CLabelView* labelView = nullptr;
    wxArrayString searchKeys;
    std::vector<int> searchRows;
    bool databasePending = true;
    wxDECLARE_EVENT_TABLE();
};
