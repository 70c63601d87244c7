#include "planning/manipchildview.h"

#include "model/document.h"
#include "model/takerecords.h"
#include "platform/busycursor.h"
#include "platform/gui/messagebox.h"
#include "planning/manipdialog.h"
#include "planning/maniplistctrl.h"
#include "planning/maniplogic.h"
#include "planning/manippanel.h"
#include "ui/access.h"
#include "ui/drawing.h"
#include "ui/pagehandlers.h"
#include "ui/pagestatus.h"

#include <wx/app.h>

enum
{
    ID_MANIP_LIST = 6999
};

wxBEGIN_EVENT_TABLE(CManipChildView, wxWindow)
    EVT_SHOW(CManipChildView::OnShow)
    EVT_SIZE(CManipChildView::OnSize)
    EVT_SET_FOCUS(CManipChildView::OnSetFocus)
    EVT_INIT_DIALOG(CManipChildView::OnInitDialog)
    EVT_MENU(wxID_ADD, CManipChildView::OnAdd)
    EVT_MENU(wxID_REMOVE, CManipChildView::OnRemove)
    EVT_LIST_ITEM_SELECTED(ID_MANIP_LIST, CManipChildView::OnSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_MANIP_LIST, CManipChildView::OnSelectionChanged)
    // A range chosen with Shift sends no selection event per row, only the focus move.
    EVT_LIST_ITEM_FOCUSED(ID_MANIP_LIST, CManipChildView::OnSelectionChanged)
    EVT_LIST_ITEM_ACTIVATED(ID_MANIP_LIST, CManipChildView::OnItemActivated)
    EVT_LIST_KEY_DOWN(ID_MANIP_LIST, CManipChildView::OnListKeyDown)
    EVT_LIST_COL_CLICK(ID_MANIP_LIST, CManipChildView::OnColumnClick)
wxEND_EVENT_TABLE()

namespace
{
struct ColumnSpec
{
    const wchar_t* heading;
    int width;
};

const ColumnSpec k_columns[MANIP_COLUMN_TOTAL_COUNT] = {
    {L"Nom", 240},
    {L"Niveau", 80},
    {wxS("Modifié le"), 80},
    {wxS("Modifié par"), 80},
};

}

CManipChildView::CManipChildView(wxWindow* parent)
{
    // Created hidden: the main window shows the page whose tab is chosen.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
    CreateControls();
    LayoutChildren(this, list, panel);
}

CManipChildView::~CManipChildView() = default;

void CManipChildView::CreateControls()
{
    list = new CManipListCtrl(this, ID_MANIP_LIST);
    for (const ColumnSpec& column : k_columns)
        AppendListColumn(list, column.heading, wxLIST_FORMAT_LEFT, column.width);
    SetSortArrow(sortDirection < 1 ? SORT_ARROW_DESCENDING : SORT_ARROW_ASCENDING);
    panel = new CManipPanel(this);
}

void CManipChildView::SetSortArrow(int arrow)
{
    SetListSortArrow(list, sortColumn, static_cast<ESortArrow>(arrow));
}

void CManipChildView::FillList()
{
    if (!list)
        return;
    list->Freeze();
    list->FillRows(g_document.manips);
    SetSortArrow(SORT_ARROW_NONE);
    sortColumn = 0;
    sortDirection = 1;
    SetSortArrow(SORT_ARROW_ASCENDING);
    list->Thaw();
}

long CManipChildView::InsertManipItem(CManip* manip)
{
    return list && manip ? list->InsertRow(manip) : -1;
}

void CManipChildView::SetManipItem(CManip*, long row)
{
    // The row's procedure stays; its texts are taken from it again.
    if (list)
        list->RefreshRow(row);
}

void CManipChildView::ShowSelectedManip()
{
    if (panel)
        panel->ShowManip(list ? list->GetSingleSelectedManip() : nullptr);
}

bool CManipChildView::ConfirmRemove()
{
    const int selected = list ? list->GetSelectedItemCount() : 0;
    if (selected == 0)
        return false;
    wxString question = wxS("Voulez-vous vraiment supprimer les manipulations sélectionnées?");
    if (selected == 1)
    {
        const CManip* manip = list->GetSingleSelectedManip();
        question = wxString::Format("Voulez-vous vraiment supprimer la manipulation \"%s\"?",
                                    manip ? manip->name : wxString());
    }
    return ShowMessageBox(question, wxYES_NO | wxICON_QUESTION, MainWindow()) == wxYES;
}

void CManipChildView::RemoveSelected()
{
    if (!list)
        return;
    list->Freeze();
    const std::vector<CManip*> selected = list->GetSelectedManips();
    list->RemoveRows(selected);
    // Only what the document held is deleted; a booking that names a procedure keeps its name as text.
    const std::vector<CManip*> taken = TakeRecords(g_document.manips, selected);
    if (!taken.empty())
        g_document.modified = true;
    for (CManip* manip : taken)
        delete manip;
    list->Thaw();
}

void CManipChildView::EditManip(long row)
{
    if (CheckAccessLevel(1))
    {
        if (CManip* manip = list->GetManip(row))
        {
            if (::EditManip(MainWindow(), *manip))
            {
                g_document.modified = true;
                SetManipItem(manip, row);
                ShowSelectedManip();
                UpdateCommands();
            }
        }
    }
    SetFocus();
}

CCommandState CManipChildView::GetCommandState() const
{
    return GetManipCommandState(g_document.manips.size(), list ? list->GetSelectedItemCount() : 0);
}

void CManipChildView::UpdateCommands()
{
    ReportCommandState(this, GetCommandState());
}

void CManipChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        if (g_manipsChanged)
        {
            FillList();
            g_manipsChanged = false;
        }
        ShowSelectedManip();
        UpdateCommands();
    }
    event.Skip();
}

void CManipChildView::OnSize(wxSizeEvent& event)
{
    LayoutChildren(this, list, panel);
    event.Skip();
}

void CManipChildView::OnSetFocus(wxFocusEvent& event)
{
    if (list)
        list->SetFocus();
    event.Skip();
}

void CManipChildView::OnInitDialog(wxInitDialogEvent& event)
{
    if (IsShown())
    {
        FillList();
        ShowSelectedManip();
        UpdateCommands();
        g_manipsChanged = false;
    }
    else
    {
        // As the stock page: a hidden page fills its list when it is shown, and the rows of the
        // previous document go now.
        if (list)
            list->FillRows(CManipArray());
        ShowSelectedManip();
        g_manipsChanged = true;
    }
    event.Skip();
}

void CManipChildView::OnAdd(wxCommandEvent&)
{
    if (CheckAccessLevel(1))
    {
        CManipDialog dialog(MainWindow(), "Nouvelle manipulation");
        if (dialog.ShowModal() == wxID_OK)
        {
            auto* manip = new CManip;
            dialog.GetManip().CopyTo(*manip);
            manip->Touch();
            g_document.manips.Add(manip);
            g_document.modified = true;
            list->Freeze();
            const long row = InsertManipItem(manip);
            if (row >= 0)
                list->EnsureVisible(row);
            list->Thaw();
            UpdateCommands();
        }
    }
    SetFocus();
}

void CManipChildView::OnRemove(wxCommandEvent&)
{
    RemoveCommand();
}

void CManipChildView::RemoveCommand()
{
    if (CheckAccessLevel(1) && ConfirmRemove())
    {
        RemoveSelected();
        ShowSelectedManip();
        UpdateCommands();
    }
    SetFocus();
}

void CManipChildView::OnSelectionChanged(wxListEvent& event)
{
    ShowSelectedManip();
    UpdateCommands();
    event.Skip();
}

void CManipChildView::OnItemActivated(wxListEvent& event)
{
    EditManip(event.GetIndex());
}

void CManipChildView::OnListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() != WXK_DELETE)
    {
        event.Skip();
        return;
    }
    RemoveCommand();
}

void CManipChildView::OnColumnClick(wxListEvent& event)
{
    {
        CBusyCursorScope busy;
        list->Freeze();
        ToggleListSort(list, event.GetColumn(), sortColumn, sortDirection);
        list->SortRows(sortColumn, sortDirection);
        list->Thaw();
    }
    event.Skip();
}
