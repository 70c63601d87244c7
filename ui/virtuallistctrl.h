// Base of the report lists drawn on demand (wxLC_VIRTUAL), so that thousands of rows fill and sort at
// once: the derived list keeps its rows, each standing for one record, and gives their texts. This base
// styles the list as every list, keeps the striped row colours, and moves the selection with the
// records, without selection events, when the rows change under it.
#pragma once

#include <wx/listctrl.h>

#include <functional>
#include <vector>

class CVirtualListCtrl : public wxListCtrl
{
public:
    CVirtualListCtrl(wxWindow* parent, wxWindowID id);

    // The selected rows, in row order.
    std::vector<long> GetSelectedRows() const;
    long GetFocusedRow() const;
    // Drops the selection without sending selection events.
    void ClearSelection();

protected:
    // The record a row stands for; null outside the rows.
    virtual const void* GetRowRecord(long row) const = 0;
    // Runs a change of the rows (which sets the item count when it changes), then selects and focuses
    // the rows of the records selected and focused before, without selection events.
    void KeepSelection(const std::function<void()>& change);
    // Selects exactly these rows and focuses one (-1 for none), without selection events.
    void SetSelectedRows(const std::vector<long>& rows, long focused);

    // Even rows white, odd rows (245, 250, 253).
    wxItemAttr* OnGetItemAttr(long item) const override;

    void OnSelectionEvent(wxListEvent& event);
    void OnFocusEvent(wxListEvent& event);

private:
    mutable wxItemAttr stripes[2];
    bool quiet = false;

    wxDECLARE_EVENT_TABLE();
};
