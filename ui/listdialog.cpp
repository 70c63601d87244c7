#include "ui/listdialog.h"

#include "platform/gui/listhelpers.h"
#include "platform/gui/messagebox.h"
#include "ui/drawing.h"

#include <wx/button.h>
#include <wx/listctrl.h>

#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(CListDialog, wxDialog)
    EVT_LIST_ITEM_SELECTED(CListDialog::ID_LIST, CListDialog::OnListSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(CListDialog::ID_LIST, CListDialog::OnListSelectionChanged)
    // A range chosen with Shift sends no selection event per row, only the focus move.
    EVT_LIST_ITEM_FOCUSED(CListDialog::ID_LIST, CListDialog::OnListFocusChanged)
    EVT_LIST_ITEM_ACTIVATED(CListDialog::ID_LIST, CListDialog::OnItemActivated)
    EVT_LIST_KEY_DOWN(CListDialog::ID_LIST, CListDialog::OnListKeyDown)
    EVT_BUTTON(wxID_REMOVE, CListDialog::OnRemove)
    EVT_BUTTON(wxID_PROPERTIES, CListDialog::OnProperties)
wxEND_EVENT_TABLE()
// clang-format on

CListDialog::CListDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
               "dialog")
{
    SetFont(g_dialogFont);
    SetClientSize(DlgSize(258, 294));
    CentreOnParent();
}

wxPoint CListDialog::Dlg(int x, int y) const
{
    return ConvertDialogToPixels(wxPoint(x, y));
}

wxSize CListDialog::DlgSize(int width, int height) const
{
    return ConvertDialogToPixels(wxSize(width, height));
}

void CListDialog::CreateList(long selectionStyle)
{
    list = new wxListCtrl(this, ID_LIST, Dlg(6, 6), DlgSize(246, 228), wxLC_REPORT | wxBORDER_SUNKEN | selectionStyle);
    SetListCtrlStyle(list);
    addButton = new wxButton(this, wxID_ADD, "Ajouter...", Dlg(96, 240), DlgSize(50, 14));
    removeButton = new wxButton(this, wxID_REMOVE, "Supprimer", Dlg(150, 240), DlgSize(50, 14));
    propertiesButton = new wxButton(this, wxID_PROPERTIES, wxS("Propriétés"), Dlg(204, 240), DlgSize(50, 14));
}

void CListDialog::UpdateListButtons()
{
    const int selected = CountSelectedRows(list);
    removeButton->Enable(selected > 0);
    propertiesButton->Enable(selected == 1);
}

long CListDialog::GetFirstSelected() const
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CListDialog::AddRow(const std::function<long()>& insert)
{
    list->Freeze();
    list->EnsureVisible(insert());
    StripeListRows(list);
    list->Thaw();
}

long CListDialog::SortRow(long row)
{
    std::vector<wxString> texts;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        texts.push_back(list->GetItemText(row, column));
    const wxUIntPtr data = list->GetItemData(row);
    const long stateMask = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    const long state = list->GetItemState(row, stateMask);

    // The sorted insertion finds a place by halving the rows: they must all stay in order.
    list->Freeze();
    list->DeleteItem(row);
    const long placed = InsertSortedItem(list, texts.empty() ? wxString() : texts[0]);
    for (size_t column = 1; column < texts.size(); ++column)
        list->SetItem(placed, static_cast<int>(column), texts[column]);
    list->SetItemPtrData(placed, data);
    list->SetItemState(placed, state, stateMask);
    StripeListRows(list);
    list->Thaw();
    return placed;
}

bool CListDialog::ConfirmRemove(const wxString& oneFormat, const wxString& several)
{
    const int selected = CountSelectedRows(list);
    if (selected == 0)
        return false;
    const wxString question = selected == 1 ? wxString::Format(oneFormat, list->GetItemText(GetFirstSelected())) : several;
    return ShowMessageBox(question, wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void CListDialog::OnListSelectionChanged(wxListEvent& event)
{
    UpdateListButtons();
    event.Skip();
}

void CListDialog::OnListFocusChanged(wxListEvent& event)
{
    // The range is selected once the click is over.
    CallAfter(&CListDialog::UpdateListButtons);
    event.Skip();
}

void CListDialog::OnItemActivated(wxListEvent& event)
{
    if (event.GetIndex() >= 0)
        EditRow(event.GetIndex());
}

void CListDialog::OnListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() != WXK_DELETE)
    {
        event.Skip();
        return;
    }
    DeleteSelected();
    UpdateListButtons();
}

void CListDialog::OnRemove(wxCommandEvent&)
{
    DeleteSelected();
    UpdateListButtons();
}

void CListDialog::OnProperties(wxCommandEvent&)
{
    const long row = GetFirstSelected();
    if (row >= 0)
        EditRow(row);
}
