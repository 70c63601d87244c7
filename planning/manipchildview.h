// The procedures page: the library of laboratory procedures in a list, the selected one in a side panel.
#pragma once

#include "ui/listpage.h"

class CManip;
class CManipListCtrl;
class CManipPanel;
class wxListEvent;

class CManipChildView : public CListPage
{
public:
    explicit CManipChildView(wxWindow* parent);
    ~CManipChildView() override;

    void FillList() override;
    // The row at which the procedure landed (its name's place), or -1 without a list.
    long InsertManipItem(CManip* manip);
    void SetManipItem(CManip* manip, long row);
    void ShowSelectedManip() { ShowSelected(); }
    bool ConfirmRemove() override;
    void RemoveSelected() override;
    // The properties of a row's procedure (a row activated).
    void EditManip(long row);

    CCommandState GetCommandState() const override;

    CManipListCtrl* GetList() const { return list; }
    CManipPanel* GetPanel() const { return panel; }

protected:
    void ShowSelected() override;
    void ClearRows() override;
    void SortRows(int column, int direction) override;

    void OnAdd(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);

private:
    CManipListCtrl* list = nullptr;
    CManipPanel* panel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
