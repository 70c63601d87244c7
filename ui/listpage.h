// What the pages of a record list share (stock, basket, procedures): the list left of the side panel,
// refilled in name order when the document changes and when the page is shown after a change elsewhere,
// sorted by a header click, the panel following the selection, removal by the tool or the Delete key,
// and the command state. Each page keeps its columns, its rules and its commands.
#pragma once

#include "ui/commandstate.h"

#include <wx/arrstr.h>
#include <wx/listbase.h>
#include <wx/window.h>

#include <functional>

class CVirtualListCtrl;

struct CListColumn
{
    const wchar_t* heading;
    wxListColumnFormat format;
    int width;
    // The fixed words its cells show, when it has some: the column is made wide enough for them.
    wxArrayString (*fixedTexts)() = nullptr;
};

// The list's id in the pages' event tables.
enum
{
    ID_PAGE_LIST = 6999
};

class CListPage : public wxWindow
{
public:
    ~CListPage() override;

    virtual void FillList() = 0;
    // False without a question when nothing is selected; otherwise asks; true on Yes.
    virtual bool ConfirmRemove() = 0;
    virtual void RemoveSelected() = 0;

    virtual CCommandState GetCommandState() const = 0;
    void UpdateCommands();

    int GetSortColumn() const { return sortColumn; }
    int GetSortDirection() const { return sortDirection; }

protected:
    // staleFlag: set elsewhere when the page must refill the next time it is shown.
    CListPage(wxWindow* parent, bool* staleFlag);

    // The page's list (made with ID_PAGE_LIST) gets its columns, sorted by the first one; both controls
    // are laid out.
    void SetControls(CVirtualListCtrl* list, wxWindow* panel, const CListColumn* columns, int columnCount);
    // Runs a refill of the rows in name order: the sort goes back to the first column ascending.
    void RefillRows(const std::function<void()>& fill);
    // The panel shows the record of the one selected row, and nothing with none or several selected.
    virtual void ShowSelected() = 0;
    // Drops every row (a hidden page, when the document changes).
    virtual void ClearRows() = 0;
    virtual void SortRows(int column, int direction) = 0;

    void OnSize(wxSizeEvent& event);
    void OnShow(wxShowEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnSelectionChanged(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnRemove(wxCommandEvent& event);

private:
    // The remove tool and the Delete key: access, question, removal.
    void RemoveCommand();

    CVirtualListCtrl* pageList = nullptr;
    wxWindow* pagePanel = nullptr;
    int sortColumn = 0;
    int sortDirection = 1;
    bool* staleFlag;

    wxDECLARE_EVENT_TABLE();
};
