#include "stock/stockchildview.h"

#include "model/document.h"
#include "platform/busycursor.h"
#include "platform/gui/messagebox.h"
#include "stock/articledialog.h"
#include "stock/articlelistctrl.h"
#include "stock/articlepanel.h"
#include "stock/quantitydialog.h"
#include "stock/stocklogic.h"
#include "ui/access.h"
#include "ui/drawing.h"
#include "ui/filechooser.h"
#include "ui/ids.h"
#include "ui/pagehandlers.h"
#include "ui/pagestatus.h"

#include <wx/app.h>
#include <wx/filedlg.h>

enum
{
    ID_STOCK_LIST = 6999
};

wxBEGIN_EVENT_TABLE(CStockChildView, wxWindow)
    EVT_SIZE(CStockChildView::OnSize)
    EVT_SHOW(CStockChildView::OnShow)
    EVT_SET_FOCUS(CStockChildView::OnSetFocus)
    EVT_INIT_DIALOG(CStockChildView::OnInitDialog)
    EVT_LIST_COL_CLICK(ID_STOCK_LIST, CStockChildView::OnColumnClick)
    EVT_LIST_ITEM_SELECTED(ID_STOCK_LIST, CStockChildView::OnSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_STOCK_LIST, CStockChildView::OnSelectionChanged)
    // A range chosen with Shift sends no selection event per row, only the focus move.
    EVT_LIST_ITEM_FOCUSED(ID_STOCK_LIST, CStockChildView::OnSelectionChanged)
    EVT_LIST_ITEM_ACTIVATED(ID_STOCK_LIST, CStockChildView::OnItemActivated)
    EVT_LIST_KEY_DOWN(ID_STOCK_LIST, CStockChildView::OnListKeyDown)
    EVT_MENU(ID_IMPORT, CStockChildView::OnImport)
    EVT_MENU(ID_EXPORT, CStockChildView::OnExport)
    EVT_MENU(wxID_ADD, CStockChildView::OnAdd)
    EVT_MENU(wxID_REMOVE, CStockChildView::OnRemove)
    EVT_MENU(ID_ADD_TO_BASKET, CStockChildView::OnAddToBasket)
wxEND_EVENT_TABLE()

namespace
{
struct ColumnSpec
{
    const wchar_t* heading;
    wxListColumnFormat format;
    int width;
};

const ColumnSpec k_columns[STOCK_COLUMN_TOTAL_COUNT] = {
    {L"Nom", wxLIST_FORMAT_LEFT, 240},
    {wxS("Quantité"), wxLIST_FORMAT_RIGHT, 80},
    {L"Seuil", wxLIST_FORMAT_RIGHT, 80},
    {L"Fournisseur", wxLIST_FORMAT_LEFT, 80},
    {wxS("Référence"), wxLIST_FORMAT_LEFT, 80},
    {L"Prix unitaire", wxLIST_FORMAT_RIGHT, 80},
    {L"Type", wxLIST_FORMAT_LEFT, 80},
    {L"Lieu de stockage", wxLIST_FORMAT_LEFT, 80},
    {L"Commentaire", wxLIST_FORMAT_LEFT, 80},
    {wxS("Modifié le"), wxLIST_FORMAT_LEFT, 80},
    {wxS("Modifié par"), wxLIST_FORMAT_LEFT, 80},
};

// Message boxes and dialogs of the page stand over the main window.
wxWindow* TopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
}

CStockChildView::CStockChildView(wxWindow* parent)
{
    // Created hidden: the main window shows the page whose tab is chosen.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
    CreateControls();
    LayoutChildren(this, list, panel);
}

CStockChildView::~CStockChildView() = default;

void CStockChildView::CreateControls()
{
    list = new CArticleListCtrl(this, ID_STOCK_LIST, GetStockCellText, IsUnderThreshold);
    SetListCtrlStyle(list);
    for (int column = 0; column < STOCK_COLUMN_TOTAL_COUNT; ++column)
        AppendListColumn(list, k_columns[column].heading, k_columns[column].format, k_columns[column].width);
    SetListSortArrow(list, 0, SORT_ARROW_ASCENDING);
    panel = new CArticlePanel(this, ARTICLE_PANEL_STOCK);
}

void CStockChildView::SetSortArrow(int arrow)
{
    SetListSortArrow(list, sortColumn, static_cast<ESortArrow>(arrow));
}

void CStockChildView::FillList()
{
    if (!list)
        return;
    list->Freeze();
    SetSortArrow(SORT_ARROW_NONE);
    sortColumn = 0;
    sortDirection = 1;
    SetSortArrow(SORT_ARROW_ASCENDING);
    list->SetRows(MakeNameOrderedRows(g_document.stock));
    list->Thaw();
}

long CStockChildView::InsertArticleItem(CArticle* article)
{
    if (!list || !article)
        return -1;
    return list->InsertRow(article, FindNameInsertPosition(list->GetShownRows(), *article));
}

void CStockChildView::SetArticleItem(CArticle*, long row)
{
    // The row's article stays; its texts and colour are taken from it again.
    if (list)
        list->RefreshRow(row);
}

bool CStockChildView::ConfirmRemove()
{
    const int selected = list ? list->GetSelectedItemCount() : 0;
    if (selected == 0)
        return false;
    wxString question;
    if (selected == 1)
    {
        const CArticle* article = list->GetSingleSelectedArticle();
        question = wxString::Format(wxS("Voulez-vous vraiment supprimer l'article \"%s\" du stock?"),
                                    article ? article->name : wxString());
    }
    else
        question = wxS("Voulez-vous vraiment supprimer les articles sélectionnés du stock?");
    return ShowMessageBox(question, wxYES_NO | wxICON_QUESTION, TopWindow()) == wxYES;
}

void CStockChildView::RemoveSelected()
{
    if (!list)
        return;
    list->Freeze();
    const CArticleRows selected = list->GetSelectedArticles();
    const CArticleRows taken = TakeArticles(g_document.stock, selected);
    list->RemoveRows(selected);
    if (!taken.empty())
        g_document.modified = true;
    // Only what the stock held is deleted: a row whose article it no longer holds is just dropped.
    for (CArticle* article : taken)
        delete article;
    list->Thaw();
}

bool CStockChildView::ConfirmReplaceStock()
{
    if (g_document.stock.empty())
        return true;
    const wxString question =
        wxString::Format("Voulez-vous vraiment remplacer le stock du document %s?", g_document.title);
    return ShowMessageBox(question, wxYES_NO | wxICON_EXCLAMATION, TopWindow()) != wxNO;
}

CCommandState CStockChildView::GetCommandState() const
{
    return GetStockCommandState(g_document.stock.size(), list ? list->GetSelectedItemCount() : 0);
}

void CStockChildView::UpdateCommands()
{
    ReportCommandState(this, GetCommandState());
}

void CStockChildView::ShowSelection()
{
    ShowSelectedArticle(list, panel);
}

void CStockChildView::OnSize(wxSizeEvent& event)
{
    LayoutChildren(this, list, panel);
    event.Skip();
}

void CStockChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        if (g_stockChanged)
        {
            FillList();
            g_stockChanged = false;
        }
        ShowSelection();
        UpdateCommands();
    }
    event.Skip();
}

void CStockChildView::OnSetFocus(wxFocusEvent& event)
{
    if (list)
        list->SetFocus();
    event.Skip();
}

void CStockChildView::OnInitDialog(wxInitDialogEvent& event)
{
    if (IsShown())
    {
        FillList();
        ShowSelection();
        UpdateCommands();
        g_stockChanged = false;
    }
    else
    {
        // A hidden page fills its list when it is shown: a large stock costs nothing at start-up
        // while another page is shown. Its rows of the previous document go now.
        if (list)
            list->SetRows(CArticleRows());
        ShowSelection();
        g_stockChanged = true;
    }
    event.Skip();
}

void CStockChildView::OnColumnClick(wxListEvent& event)
{
    {
        CBusyCursorScope busy;
        list->Freeze();
        const int column = event.GetColumn();
        if (column == sortColumn)
            sortDirection = -sortDirection;
        else
        {
            SetSortArrow(SORT_ARROW_NONE);
            sortColumn = column;
            sortDirection = 1;
        }
        SetSortArrow(sortDirection > 0 ? SORT_ARROW_ASCENDING : SORT_ARROW_DESCENDING);
        list->SortRows(sortColumn, sortDirection, SortStockRows);
        list->Thaw();
    }
    event.Skip();
}

void CStockChildView::OnSelectionChanged(wxListEvent& event)
{
    ShowSelection();
    UpdateCommands();
    event.Skip();
}

void CStockChildView::OnItemActivated(wxListEvent& event)
{
    CArticle* article = CheckAccessLevel(1) ? list->GetArticle(event.GetIndex()) : nullptr;
    if (article)
    {
        CArticleDialog dialog(TopWindow(), wxString::Format(wxS("Propriétés de %s"), article->name),
                              ARTICLE_DIALOG_STOCK);
        dialog.SetArticle(*article);
        if (dialog.ShowModal() == wxID_OK && dialog.IsModified())
        {
            CArticle* basketArticle = g_document.FindBasketArticle(*article);
            dialog.GetArticle(*article);
            article->Touch();
            g_document.modified = true;
            if (CarryProduct(basketArticle, *article))
            {
                g_document.UpdateBasketTotal();
                g_basketChanged = true;
            }
            const long row = list->FindRow(article);
            SetArticleItem(article, row);
            if (row >= 0)
                list->EnsureVisible(row);
            ShowSelection();
            UpdateCommands();
        }
    }
    SetFocus();
}

void CStockChildView::OnListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() != WXK_DELETE)
    {
        event.Skip();
        return;
    }
    RemoveCommand();
}

void CStockChildView::OnImport(wxCommandEvent&)
{
    if (CheckAccessLevel(2) && ConfirmReplaceStock())
    {
        wxString path;
        if (ChooseCsvFile(TopWindow(), "Importer", wxString(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, path))
        {
            if (g_document.ImportStock(path))
                InitDialog();
            else
                ShowMessageBox(wxString::Format("Impossible d'importer le fichier %s.", path),
                               wxOK | wxICON_ERROR, TopWindow());
        }
    }
    SetFocus();
}

void CStockChildView::OnExport(wxCommandEvent&)
{
    if (CheckAccessLevel(1))
    {
        wxString path;
        if (ChooseCsvFile(TopWindow(), "Exporter", "Stock.csv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path))
        {
            if (!g_document.ExportStock(path))
                ShowMessageBox(wxString::Format("Impossible d'exporter vers le fichier %s.", path),
                               wxOK | wxICON_ERROR, TopWindow());
        }
    }
    SetFocus();
}

void CStockChildView::OnAdd(wxCommandEvent&)
{
    if (CheckAccessLevel(1))
    {
        CArticleDialog dialog(TopWindow(), "Nouvel article", ARTICLE_DIALOG_STOCK);
        if (dialog.ShowModal() == wxID_OK)
        {
            auto* article = new CArticle;
            dialog.GetArticle(*article);
            article->Touch();
            g_document.stock.Add(article);
            g_document.modified = true;
            list->Freeze();
            const long row = InsertArticleItem(article);
            if (row >= 0)
                list->EnsureVisible(row);
            list->Thaw();
            UpdateCommands();
        }
    }
    SetFocus();
}

void CStockChildView::OnRemove(wxCommandEvent&)
{
    RemoveCommand();
}

void CStockChildView::RemoveCommand()
{
    if (CheckAccessLevel(1) && ConfirmRemove())
    {
        RemoveSelected();
        ShowSelection();
        UpdateCommands();
    }
    SetFocus();
}

void CStockChildView::OnAddToBasket(wxCommandEvent&)
{
    if (CheckAccessLevel(1))
    {
        const CArticleRows selected = list->GetSelectedArticles();
        if (!selected.empty())
        {
            const CArticle* article = selected.front();
            CQuantityDialog dialog(TopWindow());
            dialog.SetArticleName(article->name);
            if (dialog.ShowModal() == wxID_OK)
                AddToBasket(g_document, *article, dialog.GetQuantity());
        }
    }
    SetFocus();
}
