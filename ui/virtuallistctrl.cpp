#include "ui/virtuallistctrl.h"

#include "platform/gui/listhelpers.h"
#include "ui/drawing.h"

#include <unordered_set>

wxBEGIN_EVENT_TABLE(CVirtualListCtrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, CVirtualListCtrl::OnSelectionEvent)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, CVirtualListCtrl::OnSelectionEvent)
    EVT_LIST_ITEM_FOCUSED(wxID_ANY, CVirtualListCtrl::OnFocusEvent)
wxEND_EVENT_TABLE()

CVirtualListCtrl::CVirtualListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator,
                 "listCtrl")
{
    SetListCtrlStyle(this);
    stripes[0].SetBackgroundColour(g_evenRowColour);
    stripes[1].SetBackgroundColour(g_oddRowColour);
}

std::vector<long> CVirtualListCtrl::GetSelectedRows() const
{
    return SelectedListRows(this);
}

long CVirtualListCtrl::GetFocusedRow() const
{
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
}

void CVirtualListCtrl::ClearSelection()
{
    quiet = true;
    if (GetItemCount() > 0)
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    quiet = false;
}

void CVirtualListCtrl::KeepSelection(const std::function<void()>& change)
{
    std::vector<const void*> selected;
    for (long row : GetSelectedRows())
        selected.push_back(GetRowRecord(row));
    const void* focused = GetRowRecord(GetFocusedRow());
    change();
    if (selected.empty() && !focused)
    {
        ClearSelection();
        return;
    }
    const std::unordered_set<const void*> wanted(selected.begin(), selected.end());
    std::vector<long> rows;
    long focusedRow = -1;
    const long count = GetItemCount();
    for (long row = 0; row < count; ++row)
    {
        const void* record = GetRowRecord(row);
        if (wanted.count(record))
            rows.push_back(row);
        if (focused && record == focused)
            focusedRow = row;
    }
    SetSelectedRows(rows, focusedRow);
}

void CVirtualListCtrl::SetSelectedRows(const std::vector<long>& rows, long focused)
{
    ClearSelection();
    quiet = true;
    for (long row : rows)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (focused >= 0 && focused < GetItemCount())
        SetItemState(focused, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    quiet = false;
}

wxItemAttr* CVirtualListCtrl::OnGetItemAttr(long item) const
{
    return &stripes[item % 2 == 0 ? 0 : 1];
}

void CVirtualListCtrl::OnSelectionEvent(wxListEvent& event)
{
    if (!quiet)
        event.Skip();
}

void CVirtualListCtrl::OnFocusEvent(wxListEvent& event)
{
    if (quiet)
        return;
    // A click with Shift moves the focus before it selects the range, and the range sends no event of
    // its own: the focus event goes on once the click is over, through the list's own queue.
    if (event.GetInt() == 0)
    {
        auto* later = static_cast<wxListEvent*>(event.Clone());
        later->SetInt(1);
        QueueEvent(later);
        return;
    }
    event.Skip();
}
