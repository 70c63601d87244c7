// The stock page: the list of the document's stock articles and their side panel.
#pragma once

#include "stock/articlechildview.h"

class CStockChildView : public CArticleChildView
{
public:
    explicit CStockChildView(wxWindow* parent);
    ~CStockChildView() override;

    void FillList() override;
    // The row at which the article landed, or -1 without a list.
    long InsertArticleItem(CArticle* article);
    bool ConfirmRemove() override;
    void RemoveSelected() override;
    bool ConfirmReplaceStock();

    CCommandState GetCommandState() const override;

protected:
    void OnItemActivated(wxListEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnAddToBasket(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
