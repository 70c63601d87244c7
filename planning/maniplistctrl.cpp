#include "planning/maniplistctrl.h"

#include <algorithm>
#include <unordered_set>

CManipListCtrl::CManipListCtrl(wxWindow* parent, wxWindowID id) : CVirtualListCtrl(parent, id) {}

CManip* CManipListCtrl::GetManip(long row) const
{
    return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)].manip : nullptr;
}

std::vector<CManip*> CManipListCtrl::GetSelectedManips() const
{
    std::vector<CManip*> selected;
    for (long row : GetSelectedRows())
        if (CManip* manip = GetManip(row))
            selected.push_back(manip);
    return selected;
}

CManip* CManipListCtrl::GetSingleSelectedManip() const
{
    if (GetSelectedItemCount() != 1)
        return nullptr;
    return GetManip(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CManipListCtrl::FillRows(const CManipArray& manips)
{
    ClearSelection();
    rows = MakeNameOrderedManipRows(manips);
    SetItemCount(static_cast<long>(rows.size()));
    Refresh();
}

long CManipListCtrl::InsertRow(CManip* manip)
{
    if (!manip)
        return -1;
    const size_t position = FindManipInsertPosition(rows, manip->name);
    KeepSelection([&] {
        rows.emplace(rows.begin() + static_cast<long>(position), *manip, manip);
        SetItemCount(static_cast<long>(rows.size()));
    });
    Refresh();
    return static_cast<long>(position);
}

void CManipListCtrl::RefreshRow(long row)
{
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return;
    CManipRow& shown = rows[static_cast<size_t>(row)];
    shown = CManipRow(*shown.manip, shown.manip);
    RefreshItem(row);
}

void CManipListCtrl::SortRows(int column, int direction)
{
    KeepSelection([&] { SortManipRows(rows, column, direction); });
    Refresh();
}

void CManipListCtrl::RemoveRows(const std::vector<CManip*>& manips)
{
    const std::unordered_set<const CManip*> removed(manips.begin(), manips.end());
    ClearSelection();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const CManipRow& row) { return removed.count(row.manip) != 0; }),
               rows.end());
    SetItemCount(static_cast<long>(rows.size()));
    Refresh();
}

wxString CManipListCtrl::OnGetItemText(long item, long column) const
{
    if (item < 0 || static_cast<size_t>(item) >= rows.size())
        return wxString();
    return GetManipCellText(rows[static_cast<size_t>(item)], static_cast<int>(column));
}
