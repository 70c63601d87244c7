// List styling and the GTK stand-ins for the native sorted style and sort arrows.
#include "platform/gui/listhelpers.h"

#include "platform/collation.h"

#include <wx/headerctrl.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <vector>

const wxColour g_evenRowColour(255, 255, 255);
const wxColour g_oddRowColour(245, 250, 253);

void SetListCtrlStyle(wxListCtrl*)
{
    // GTK lists already select whole rows, repaint without flicker and have no column dragging.
}

bool SetListSortArrow(wxListCtrl* list, int column, ESortArrow arrow)
{
    if (!list || column < 0 || column >= list->GetColumnCount())
        return false;
    if (arrow == SORT_ARROW_NONE)
    {
        if (list->GetSortIndicator() == column)
            list->RemoveSortIndicator();
        return true;
    }
    list->ShowSortIndicator(column, arrow == SORT_ARROW_ASCENDING);
    return true;
}

namespace
{
// The header keeps one sorted column; its column records are protected.
struct CHeaderAccess : wxHeaderCtrlSimple
{
    static bool IsSortKey(const wxHeaderCtrlSimple* header, unsigned int column)
    {
        const auto getColumn = &CHeaderAccess::GetColumn;
        return (header->*getColumn)(column).IsSortKey();
    }
};
}

void SetHeaderSortArrow(wxHeaderCtrlSimple* header, int column, ESortArrow arrow)
{
    if (!header || column < 0 || column >= static_cast<int>(header->GetColumnCount()))
        return;
    if (arrow == SORT_ARROW_NONE)
    {
        if (CHeaderAccess::IsSortKey(header, static_cast<unsigned int>(column)))
            header->RemoveSortIndicator();
    }
    else
        header->ShowSortIndicator(static_cast<unsigned int>(column), arrow == SORT_ARROW_ASCENDING);
}

void StripeListRows(wxListCtrl* list)
{
    if (!list)
        return;
    const long count = list->GetItemCount();
    for (long i = 0; i < count; ++i)
        list->SetItemBackgroundColour(i, i % 2 == 0 ? g_evenRowColour : g_oddRowColour);
}

long InsertSortedItem(wxListCtrl* list, const wxString& text, int image)
{
    if (!list)
        return -1;
    // First row whose text sorts after the new one (binary search: the rows are kept in order).
    long low = 0;
    long high = list->GetItemCount();
    while (low < high)
    {
        const long middle = low + (high - low) / 2;
        if (CompareNames(text, list->GetItemText(middle)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return list->InsertItem(low, text, image);
}

bool SortItemsKeepSelection(wxListCtrl* list, wxListCtrlCompare compare, wxIntPtr data)
{
    if (!list)
        return false;
    std::vector<wxUIntPtr> selected;
    for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(list->GetItemData(i));
    const long focusedRow = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    const bool hadFocused = focusedRow != -1;
    const wxUIntPtr focused = hadFocused ? list->GetItemData(focusedRow) : 0;

    const bool sorted = list->SortItems(compare, data);

    const long count = list->GetItemCount();
    for (long i = 0; i < count; ++i)
    {
        const wxUIntPtr item = list->GetItemData(i);
        const bool select = std::find(selected.begin(), selected.end(), item) != selected.end();
        long state = select ? wxLIST_STATE_SELECTED : 0;
        if (hadFocused && item == focused)
            state |= wxLIST_STATE_FOCUSED;
        list->SetItemState(i, state, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    return sorted;
}

int CountSelectedRows(const wxListCtrl* list)
{
    int count = 0;
    if (!list)
        return count;
    for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        ++count;
    return count;
}
