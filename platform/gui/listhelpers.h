// List helpers that stand in for the native list view's sorted style, sort arrows and stripes.
#pragma once

#include <wx/colour.h>
#include <wx/listbase.h>
#include <wx/string.h>

class wxHeaderCtrlSimple;
class wxListCtrl;

// List row colours.
extern const wxColour g_evenRowColour; // white
extern const wxColour g_oddRowColour;  // (245, 250, 253)

enum ESortArrow
{
    SORT_ARROW_NONE,
    SORT_ARROW_ASCENDING,
    SORT_ARROW_DESCENDING
};

// Common styling of every list control when it is created.
void SetListCtrlStyle(wxListCtrl* list);
// Sort arrow on one column header; false when the list has no such column.
bool SetListSortArrow(wxListCtrl* list, int column, ESortArrow arrow);
void SetHeaderSortArrow(wxHeaderCtrlSimple* header, int column, ESortArrow arrow);
// Alternating row colours, from row 0 (white).
void StripeListRows(wxListCtrl* list);

// GTK lists ignore wxLC_SORT_ASCENDING: inserts a row at its place in the name order of column 0
// (CompareNames: the locale's collation, case ignored; after identical texts) and returns its index.
long InsertSortedItem(wxListCtrl* list, const wxString& text, int image = -1);
// SortItems that keeps the selected and focused rows (found again by their item data).
bool SortItemsKeepSelection(wxListCtrl* list, wxListCtrlCompare compare, wxIntPtr data);
// The selected rows counted one by one: the GTK list's own count still holds deleted rows.
int CountSelectedRows(const wxListCtrl* list);
