// The stock page: the list of the document's stock articles and their side panel.
#pragma once

#include "ui/commandstate.h"

#include <wx/window.h>

class CArticle;
class CArticleListCtrl;
class CArticlePanel;
class wxListEvent;

class CStockChildView : public wxWindow
{
public:
    explicit CStockChildView(wxWindow* parent);
    ~CStockChildView() override;

    void FillList();
    // The row at which the article landed, or -1 without a list.
    long InsertArticleItem(CArticle* article);
    void SetArticleItem(CArticle* article, long row);
    bool ConfirmRemove();
    void RemoveSelected();
    bool ConfirmReplaceStock();

    CCommandState GetCommandState() const;
    void UpdateCommands();

    CArticleListCtrl* GetList() const { return list; }
    CArticlePanel* GetPanel() const { return panel; }
    int GetSortColumn() const { return sortColumn; }
    int GetSortDirection() const { return sortDirection; }

protected:
    void CreateControls();

    void OnSize(wxSizeEvent& event);
    void OnShow(wxShowEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnSelectionChanged(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnAddToBasket(wxCommandEvent& event);

private:
    void ShowSelection();
    // The remove tool and the Delete key: access, question, removal.
    void RemoveCommand();
    void SetSortArrow(int arrow);

    CArticleListCtrl* list = nullptr;
    CArticlePanel* panel = nullptr;
    int sortColumn = 0;
    int sortDirection = 1;

    wxDECLARE_EVENT_TABLE();
};
