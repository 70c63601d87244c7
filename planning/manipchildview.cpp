#include "planning/manipchildview.h"

#include "model/document.h"
#include "model/takerecords.h"
#include "platform/gui/messagebox.h"
#include "planning/manipdialog.h"
#include "planning/maniplistctrl.h"
#include "planning/maniplogic.h"
#include "planning/manippanel.h"
#include "ui/access.h"

#include <wx/app.h>

wxBEGIN_EVENT_TABLE(CManipChildView, CListPage)
    EVT_MENU(wxID_ADD, CManipChildView::OnAdd)
    EVT_LIST_ITEM_ACTIVATED(ID_PAGE_LIST, CManipChildView::OnItemActivated)
wxEND_EVENT_TABLE()

namespace
{
const CListColumn k_columns[MANIP_COLUMN_TOTAL_COUNT] = {
    {L"Nom", wxLIST_FORMAT_LEFT, 240},
    {L"Niveau", wxLIST_FORMAT_LEFT, 80},
    {wxS("Modifié le"), wxLIST_FORMAT_LEFT, 80},
    {wxS("Modifié par"), wxLIST_FORMAT_LEFT, 80},
};

}

CManipChildView::CManipChildView(wxWindow* parent) : CListPage(parent, &g_manipsChanged)
{
    list = new CManipListCtrl(this, ID_PAGE_LIST);
    panel = new CManipPanel(this);
    SetControls(list, panel, k_columns, MANIP_COLUMN_TOTAL_COUNT);
}

CManipChildView::~CManipChildView() = default;

void CManipChildView::FillList()
{
    RefillRows([this] { list->FillRows(g_document.manips); });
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

void CManipChildView::ShowSelected()
{
    if (panel)
        panel->ShowManip(list ? list->GetSingleSelectedManip() : nullptr);
}

void CManipChildView::ClearRows()
{
    if (list)
        list->FillRows(CManipArray());
}

void CManipChildView::SortRows(int column, int direction)
{
    list->SortRows(column, direction);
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

void CManipChildView::OnItemActivated(wxListEvent& event)
{
    EditManip(event.GetIndex());
}

