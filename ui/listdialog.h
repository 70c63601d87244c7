// Base of the dialogs that list records (users, providers, rooms): a list in name order and its
// "Ajouter...", "Supprimer" and "Propriétés" buttons, with what they share: the buttons follow the
// selection, a double click or Enter edits a row, the Delete key deletes.
#pragma once

#include "ui/ids.h"

#include <wx/dialog.h>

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

    // `removeOne` is the deletion question for one row (its first column's text takes the "%s"),
    // `removeSeveral` the one for several.
    CListDialog(wxWindow* parent, const wxString& title, const wxString& removeOne, const wxString& removeSeveral);

    // "Supprimer" with at least one selected row, "Propriétés" with exactly one.
    void UpdateListButtons();
    // The first selected row, or -1.
    long GetFirstSelected() const;

    // What "Propriétés", a double click and Enter do with one row: the record's dialog and, after a
    // change, the row's texts and its place in the order.
    void EditRow(long row);
    // What "Supprimer" and the Delete key do: every selected row passes its check, one question,
    // then they all go.
    void DeleteSelected();

    wxListCtrl* GetList() const { return list; }
    wxButton* GetAddButton() const { return addButton; }
    wxButton* GetPropertiesButton() const { return propertiesButton; }
    wxButton* GetRemoveButton() const { return removeButton; }

protected:
    // What each dialog supplies for its kind of record. The record of a row is its item data.
    // The dialog of a new record; on "OK" the record joins the document and gives its name and data.
    virtual bool AddRecord(wxString& name, wxUIntPtr& data) = 0;
    // The dialog of a row's record; true, with the new name, when "OK" changed it.
    virtual bool EditRecord(long row, wxString& name) = 0;
    // The columns after the name, from the row's record.
    virtual void FillRow(long row) { (void)row; }
    // Whether a selected row may go, with the refusal's message when not.
    virtual bool CanRemove(long row) { (void)row; return true; }
    // Takes the row's record out of the document (the row itself is deleted by the caller).
    virtual void RemoveRecord(long row) = 0;

    // The list (report view, with wxLC_SINGLE_SEL or not) and the three buttons.
    void CreateList(long selectionStyle);
    // A row at its name's place, with its data and columns.
    long InsertRecordRow(const wxString& name, wxUIntPtr data);
    // Moves a row whose first column changed to its place in the order, with its other columns, item
    // data and selection; the rows are striped again. Returns the row's new index.
    long SortRow(long row);

    void OnAdd(wxCommandEvent& event);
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
    // The rooms dialog leaves the remaining rows their stripes after a deletion.
    bool restripeAfterRemoval = true;

private:
    // The deletion question; true only on "Oui".
    bool ConfirmRemove();

    wxString removeOne;
    wxString removeSeveral;

    wxDECLARE_EVENT_TABLE();
};
