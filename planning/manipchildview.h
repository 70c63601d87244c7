// The procedures page: the library of laboratory procedures in a list, the selected one in a side panel.
#pragma once

#include "ui/commandstate.h"

#include <wx/window.h>

class CManip;
class CManipListCtrl;
class CManipPanel;
class wxListEvent;

class CManipChildView : public wxWindow
{
public:
    explicit CManipChildView(wxWindow* parent);
    ~CManipChildView() override;

    void FillList();
    // The row at which the procedure landed (its name's place), or -1 without a list.
    long InsertManipItem(CManip* manip);
    void SetManipItem(CManip* manip, long row);
    void ShowSelectedManip();
    bool ConfirmRemove();
    void RemoveSelected();
    // The properties of a row's procedure (a row activated).
    void EditManip(long row);

    CCommandState GetCommandState() const;
    void UpdateCommands();

    CManipListCtrl* GetList() const { return list; }
    CManipPanel* GetPanel() const { return panel; }
    int GetSortColumn() const { return sortColumn; }
    int GetSortDirection() const { return sortDirection; }

protected:
    void CreateControls();

    void OnShow(wxShowEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnSelectionChanged(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnColumnClick(wxListEvent& event);

private:
    // The remove tool and the Delete key: access, question, removal.
    void RemoveCommand();
    void SetSortArrow(int arrow);

    CManipListCtrl* list = nullptr;
    CManipPanel* panel = nullptr;
    int sortColumn = 0;
    int sortDirection = 1;

    wxDECLARE_EVENT_TABLE();
};
