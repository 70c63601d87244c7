// The procedures page's list, drawn on demand: each row points to its procedure in the document (the
// rows of a replaced document draw nothing until the list is refilled). Rows stand in name order as they
// are inserted; a header click sorts them once; the selection follows the procedures when the rows move.
#pragma once

#include "planning/maniplogic.h"
#include "ui/recordlistctrl.h"

#include <vector>

struct CManipListRow
{
    CManip* record;
    unsigned char mark;
};

class CManipListCtrl : public CRecordListCtrl<CManipListRow>
{
public:
    CManipListCtrl(wxWindow* parent, wxWindowID id);

    // The document's procedure of a row, or null.
    CManip* GetManip(long row) const { return GetRecord(row); }
    std::vector<CManip*> GetSelectedManips() const { return GetSelectedRecords(); }
    // The procedure of the one selected row, or null when none or several are selected.
    CManip* GetSingleSelectedManip() const { return GetSingleSelectedRecord(); }

    // Replaces every row with the document's procedures in name order; nothing stays selected.
    void FillRows(const CManipArray& manips);
    // Inserts a row at its name's place and returns it; the selected procedures stay selected.
    long InsertRow(CManip* manip);
    // Sorts by a column; the selected and focused procedures stay so, without selection events.
    void SortRows(int column, int direction);
    // Takes out the rows of these procedures; nothing stays selected.
    void RemoveRows(const std::vector<CManip*>& manips) { RemoveRecords(manips); }

    wxString GetCellText(long row, long column) const { return OnGetItemText(row, column); }

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    std::vector<CManip*> GetManips() const;
};
