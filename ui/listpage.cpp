#include "ui/listpage.h"

#include "platform/busycursor.h"
#include "platform/gui/listhelpers.h"
#include "ui/access.h"
#include "ui/pagehandlers.h"
#include "ui/pagestatus.h"
#include "ui/virtuallistctrl.h"

wxBEGIN_EVENT_TABLE(CListPage, wxWindow)
    EVT_SIZE(CListPage::OnSize)
    EVT_SHOW(CListPage::OnShow)
    EVT_SET_FOCUS(CListPage::OnSetFocus)
    EVT_INIT_DIALOG(CListPage::OnInitDialog)
    EVT_LIST_COL_CLICK(ID_PAGE_LIST, CListPage::OnColumnClick)
    EVT_LIST_ITEM_SELECTED(ID_PAGE_LIST, CListPage::OnSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_PAGE_LIST, CListPage::OnSelectionChanged)
    // A range chosen with Shift sends no selection event per row, only the focus move.
    EVT_LIST_ITEM_FOCUSED(ID_PAGE_LIST, CListPage::OnSelectionChanged)
    EVT_LIST_KEY_DOWN(ID_PAGE_LIST, CListPage::OnListKeyDown)
    EVT_MENU(wxID_REMOVE, CListPage::OnRemove)
wxEND_EVENT_TABLE()

CListPage::CListPage(wxWindow* parent, bool* staleFlag) : staleFlag(staleFlag)
{
    // Created hidden: the main window shows the page whose tab is chosen.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
}

CListPage::~CListPage() = default;

void CListPage::SetControls(CVirtualListCtrl* list, wxWindow* panel, const CListColumn* columns, int columnCount)
{
    pageList = list;
    pagePanel = panel;
    for (int column = 0; column < columnCount; ++column)
        AppendListColumn(list, columns[column].heading, columns[column].format, columns[column].width,
                         columns[column].fixedTexts ? columns[column].fixedTexts() : wxArrayString());
    SetListSortArrow(list, 0, SORT_ARROW_ASCENDING);
    LayoutChildren(this, list, panel);
}

void CListPage::RefillRows(const std::function<void()>& fill)
{
    if (!pageList)
        return;
    pageList->Freeze();
    SetListSortArrow(pageList, sortColumn, SORT_ARROW_NONE);
    sortColumn = 0;
    sortDirection = 1;
    SetListSortArrow(pageList, sortColumn, SORT_ARROW_ASCENDING);
    fill();
    pageList->Thaw();
}

void CListPage::UpdateCommands()
{
    ReportCommandState(this, GetCommandState());
}

void CListPage::OnSize(wxSizeEvent& event)
{
    LayoutChildren(this, pageList, pagePanel);
    event.Skip();
}

void CListPage::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        if (*staleFlag)
        {
            FillList();
            *staleFlag = false;
        }
        ShowSelected();
        UpdateCommands();
    }
    event.Skip();
}

void CListPage::OnSetFocus(wxFocusEvent& event)
{
    if (pageList)
        pageList->SetFocus();
    event.Skip();
}

void CListPage::OnInitDialog(wxInitDialogEvent& event)
{
    if (IsShown())
    {
        FillList();
        ShowSelected();
        UpdateCommands();
        *staleFlag = false;
    }
    else
    {
        // A hidden page fills its list when it is shown: a large stock costs nothing at start-up while
        // another page is shown. Its rows of the previous document go now.
        ClearRows();
        ShowSelected();
        *staleFlag = true;
    }
    event.Skip();
}

void CListPage::OnColumnClick(wxListEvent& event)
{
    {
        CBusyCursorScope busy;
        pageList->Freeze();
        ToggleListSort(pageList, event.GetColumn(), sortColumn, sortDirection);
        SortRows(sortColumn, sortDirection);
        pageList->Thaw();
    }
    event.Skip();
}

void CListPage::OnSelectionChanged(wxListEvent& event)
{
    ShowSelected();
    UpdateCommands();
    event.Skip();
}

void CListPage::OnListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() != WXK_DELETE)
    {
        event.Skip();
        return;
    }
    RemoveCommand();
}

void CListPage::OnRemove(wxCommandEvent&)
{
    RemoveCommand();
}

void CListPage::RemoveCommand()
{
    if (CheckAccessLevel(1) && ConfirmRemove())
    {
        RemoveSelected();
        ShowSelected();
        UpdateCommands();
    }
    SetFocus();
}
