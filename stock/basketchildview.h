// The basket page: the articles to order, their side panel, their removal and export, and the PDF
// order form.
#pragma once

#include "stock/articlechildview.h"

class CBasketChildView : public CArticleChildView
{
public:
    explicit CBasketChildView(wxWindow* parent);
    ~CBasketChildView() override;

    void FillList() override;
    bool ConfirmRemove() override;
    void RemoveSelected() override;

    CCommandState GetCommandState() const override;

protected:
    void OnItemActivated(wxListEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnOrderForm(wxCommandEvent& event);

private:
    // Writes the order form to the path; false, after saying why, when it was not written.
    bool WriteOrderForm(const wxString& path);

    wxDECLARE_EVENT_TABLE();
};
