// Base of the lists of a page's records (stock, basket, procedures), drawn on demand: each row keeps
// its record's address in the document and what the page's sort needs (the Row type: `record` and a
// `mark` used while the rows move), never a copy of the record. A row reads its record only while the
// document has deleted no records since the rows were made (the stamp the list is given counts those
// deletions): until the page refills, the rows of a replaced document draw nothing and stand for no
// record. The selection and the focus follow the records when rows move, in a time linear in the rows.
#pragma once

#include "ui/virtuallistctrl.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <vector>

template <typename Row>
class CRecordListCtrl : public CVirtualListCtrl
{
public:
    using Record = std::remove_pointer_t<decltype(Row::record)>;
    using StampFunction = unsigned long long (*)();

    CRecordListCtrl(wxWindow* parent, wxWindowID id, StampFunction stamp)
        : CVirtualListCtrl(parent, id), stamp(stamp), rowsStamp(stamp())
    {
    }

    // The record of a row, or null outside the rows and once the document deleted records under them.
    Record* GetRecord(long row) const
    {
        const Row* shown = GetRow(row);
        return shown ? shown->record : nullptr;
    }

    long FindRow(const Record* record) const
    {
        if (!record || !IsCurrent())
            return -1;
        const auto found =
            std::find_if(rows.begin(), rows.end(), [record](const Row& row) { return row.record == record; });
        return found == rows.end() ? -1 : static_cast<long>(found - rows.begin());
    }

    std::vector<Record*> GetSelectedRecords() const
    {
        std::vector<Record*> selected;
        for (long row : GetSelectedRows())
            if (Record* record = GetRecord(row))
                selected.push_back(record);
        return selected;
    }

    // The record of the one selected row, or null when none or several are selected.
    Record* GetSingleSelectedRecord() const
    {
        if (GetSelectedItemCount() != 1)
            return nullptr;
        return GetRecord(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }

    // Takes out the rows of these records; nothing stays selected.
    void RemoveRecords(const std::vector<Record*>& records)
    {
        const std::unordered_set<const Record*> removed(records.begin(), records.end());
        ClearSelection();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Row& row) { return removed.count(row.record) != 0; }),
                   rows.end());
        SetItemCount(static_cast<long>(rows.size()));
        Refresh();
    }

    // Repaints a row after an edit of its record.
    void RefreshRow(long row)
    {
        if (GetRow(row))
            RefreshItem(row);
    }

protected:
    // The row, or null outside the rows and once the document deleted records under them.
    const Row* GetRow(long row) const
    {
        if (row < 0 || static_cast<size_t>(row) >= rows.size() || !IsCurrent())
            return nullptr;
        return &rows[static_cast<size_t>(row)];
    }

    bool IsCurrent() const { return stamp() == rowsStamp; }

    // Replaces every row; nothing stays selected.
    void ReplaceRows(std::vector<Row> replacing)
    {
        ClearSelection();
        rows = std::move(replacing);
        rowsStamp = stamp();
        SetItemCount(static_cast<long>(rows.size()));
        Refresh();
    }

    // Runs a change of the rows (insertion, reorder), then selects and focuses again the rows selected
    // and focused before, found by the marks the rows carry along; without selection events. Rows are
    // made unmarked and the marks are cleared as they are read back, so that a change of a large list
    // writes to the rows it marks only.
    void ChangeRows(const std::function<void()>& change)
    {
        const bool current = IsCurrent();
        if (current)
        {
            // Every row selected (Ctrl+A) needs no look at the rows one by one.
            if (static_cast<size_t>(GetSelectedItemCount()) == rows.size())
                for (Row& row : rows)
                    row.mark |= k_selected;
            else
                for (long row : GetSelectedRows())
                    rows[static_cast<size_t>(row)].mark |= k_selected;
            const long focused = GetFocusedRow();
            if (focused >= 0 && static_cast<size_t>(focused) < rows.size())
                rows[static_cast<size_t>(focused)].mark |= k_focused;
        }
        change();
        SetItemCount(static_cast<long>(rows.size()));
        std::vector<long> selected;
        long focused = -1;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (!rows[i].mark)
                continue;
            if (rows[i].mark & k_selected)
                selected.push_back(static_cast<long>(i));
            if (rows[i].mark & k_focused)
                focused = static_cast<long>(i);
            rows[i].mark = 0;
        }
        SetSelectedRows(selected, focused);
        Refresh();
    }

    // Inserts a row at a place (clamped to the rows); the selected records stay selected. Rows of a
    // replaced document go first.
    long InsertRowAt(const Row& row, size_t position)
    {
        if (!IsCurrent())
            ReplaceRows(std::vector<Row>());
        position = std::min(position, rows.size());
        ChangeRows([&] { rows.insert(rows.begin() + static_cast<long>(position), row); });
        return static_cast<long>(position);
    }

    std::vector<Row> rows;

private:
    static const unsigned char k_selected = 1;
    static const unsigned char k_focused = 2;

    StampFunction stamp;
    unsigned long long rowsStamp;
};
