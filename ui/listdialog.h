// Base of the dialogs that list records (users, providers, rooms): a list in name order and its
// "Ajouter...", "Supprimer" and "Propriétés" buttons, with what they share: the buttons follow the
// selection, a double click or Enter edits a row, the Delete key deletes.
#pragma once

#include "ui/ids.h"

#include <wx/dialog.h>

#include <functional>

class wxButton;
class wxListCtrl;
class wxListEvent;

// The list (report view, sunken) at 6, 6 of 246 x 228 dialog units and its three buttons under it, as
// the list dialogs and the list pages of the procedure dialog lay them out. GTK lists have no sorted
// style: the callers insert rows at their name's place.
wxListCtrl* CreateListWithButtons(wxWindow* parent, int listId, long style, const int buttonIds[3],
                                  const wxString labels[3], wxButton* buttons[3]);
// The removing button on for at least one selected row, the one-row button for exactly one.
void EnableListButtons(const wxListCtrl* list, wxButton* remove, wxButton* single);
// The first selected row, or -1.
long FirstSelectedListRow(const wxListCtrl* list);

class CListDialog : public wxDialog
{
public:
    // The list's id, among the ids of controls with handlers.
    static const int ID_LIST = ID_CONTROL_FIRST;

    CListDialog(wxWindow* parent, const wxString& title);

    // "Supprimer" with at least one selected row, "Propriétés" with exactly one.
    void UpdateListButtons();
    // The first selected row, or -1.
    long GetFirstSelected() const;

    // What "Propriétés", a double click and Enter do with one row.
    virtual void EditRow(long row) = 0;
    // What "Supprimer" and the Delete key do.
    virtual void DeleteSelected() = 0;

    wxListCtrl* GetList() const { return list; }
    wxButton* GetAddButton() const { return addButton; }
    wxButton* GetRemoveButton() const { return removeButton; }
    wxButton* GetPropertiesButton() const { return propertiesButton; }

protected:
    // The list (report view, with wxLC_SINGLE_SEL or not) and the three buttons.
    void CreateList(long selectionStyle);
    // Inserts a new row (the function returns its index) with the list frozen, scrolls it into view and
    // stripes the rows again.
    void AddRow(const std::function<long()>& insert);
    // Moves a row whose first column changed to its place in the order, with its other columns, item
    // data and selection; the rows are striped again. Returns the row's new index.
    long SortRow(long row);
    // The deletion question: with one selected row `oneFormat` takes its first column's text, with more
    // `several` is asked. True only on "Oui"; nothing is asked without a selected row.
    bool ConfirmRemove(const wxString& oneFormat, const wxString& several);

    void OnListSelectionChanged(wxListEvent& event);
    void OnListFocusChanged(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnProperties(wxCommandEvent& event);

    wxListCtrl* list = nullptr;
    wxButton* addButton = nullptr;
    wxButton* removeButton = nullptr;
    wxButton* propertiesButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
