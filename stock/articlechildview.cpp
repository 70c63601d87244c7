#include "stock/articlechildview.h"

#include "model/document.h"
#include "platform/busycursor.h"
#include "platform/gui/messagebox.h"
#include "stock/articledialog.h"
#include "stock/articlepanel.h"
#include "ui/access.h"
#include "ui/drawing.h"
#include "ui/filechooser.h"
#include "ui/pagehandlers.h"
#include "ui/pagestatus.h"

#include <wx/app.h>
#include <wx/filedlg.h>

wxBEGIN_EVENT_TABLE(CArticleChildView, wxWindow)
    EVT_SIZE(CArticleChildView::OnSize)
    EVT_SHOW(CArticleChildView::OnShow)
    EVT_SET_FOCUS(CArticleChildView::OnSetFocus)
    EVT_INIT_DIALOG(CArticleChildView::OnInitDialog)
    EVT_LIST_COL_CLICK(ID_ARTICLE_LIST, CArticleChildView::OnColumnClick)
    EVT_LIST_ITEM_SELECTED(ID_ARTICLE_LIST, CArticleChildView::OnSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_ARTICLE_LIST, CArticleChildView::OnSelectionChanged)
    // A range chosen with Shift sends no selection event per row, only the focus move.
    EVT_LIST_ITEM_FOCUSED(ID_ARTICLE_LIST, CArticleChildView::OnSelectionChanged)
    EVT_LIST_KEY_DOWN(ID_ARTICLE_LIST, CArticleChildView::OnListKeyDown)
    EVT_MENU(wxID_REMOVE, CArticleChildView::OnRemove)
wxEND_EVENT_TABLE()

CArticleChildView::CArticleChildView(wxWindow* parent, bool* staleFlag) : staleFlag(staleFlag)
{
    // Created hidden: the main window shows the page whose tab is chosen.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
}

CArticleChildView::~CArticleChildView() = default;

void CArticleChildView::CreateControls(CArticleListCtrl::CellTextFunction cellText,
                                       CArticleListCtrl::AlertFunction alert, const CArticleColumn* columns,
                                       int columnCount, int panelLayout, ArticleRowSort sortRows)
{
    rowSort = sortRows;
    list = new CArticleListCtrl(this, ID_ARTICLE_LIST, cellText, alert);
    for (int column = 0; column < columnCount; ++column)
        AppendListColumn(list, columns[column].heading, columns[column].format, columns[column].width,
                         columns[column].fixedTexts ? columns[column].fixedTexts() : wxArrayString());
    SetListSortArrow(list, 0, SORT_ARROW_ASCENDING);
    panel = new CArticlePanel(this, panelLayout);
    LayoutChildren(this, list, panel);
}

void CArticleChildView::FillRows(const CArticleArray& articles)
{
    if (!list)
        return;
    list->Freeze();
    SetListSortArrow(list, sort.column, SORT_ARROW_NONE);
    sort = CArticleSort();
    SetListSortArrow(list, sort.column, SORT_ARROW_ASCENDING);
    list->SetRows(MakeNameOrderedRows(articles));
    list->Thaw();
}

void CArticleChildView::SetArticleItem(CArticle*, long row)
{
    // The row's article stays; its texts and colour are taken from it again.
    if (list)
        list->RefreshRow(row);
}

bool CArticleChildView::ConfirmRemoveRows(const wxString& oneFormat, const wxString& several)
{
    const int selected = list ? list->GetSelectedItemCount() : 0;
    if (selected == 0)
        return false;
    wxString question = several;
    if (selected == 1)
    {
        const CArticle* article = list->GetSingleSelectedArticle();
        question = wxString::Format(oneFormat, article ? article->name : wxString());
    }
    return ShowMessageBox(question, wxYES_NO | wxICON_QUESTION, MainWindow()) == wxYES;
}

bool CArticleChildView::RemoveSelectedRows(CArticleArray& articles)
{
    if (!list)
        return false;
    list->Freeze();
    const CArticleRows selected = list->GetSelectedArticles();
    const CArticleRows taken = TakeArticles(articles, selected);
    list->RemoveRows(selected);
    // Only what the array held is deleted: a row whose article it no longer holds is just dropped.
    for (CArticle* article : taken)
        delete article;
    list->Thaw();
    return !taken.empty();
}

void CArticleChildView::UpdateCommands()
{
    ReportCommandState(this, GetCommandState());
}

void CArticleChildView::ShowSelectedArticle()
{
    if (panel)
        panel->ShowArticle(list ? list->GetSingleSelectedArticle() : nullptr);
}

void CArticleChildView::OnSize(wxSizeEvent& event)
{
    LayoutChildren(this, list, panel);
    event.Skip();
}

void CArticleChildView::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        if (*staleFlag)
        {
            FillList();
            *staleFlag = false;
        }
        ShowSelectedArticle();
        UpdateCommands();
    }
    event.Skip();
}

void CArticleChildView::OnSetFocus(wxFocusEvent& event)
{
    if (list)
        list->SetFocus();
    event.Skip();
}

void CArticleChildView::OnInitDialog(wxInitDialogEvent& event)
{
    if (IsShown())
    {
        FillList();
        ShowSelectedArticle();
        UpdateCommands();
        *staleFlag = false;
    }
    else
    {
        // A hidden page fills its list when it is shown: a large stock or basket costs nothing at
        // start-up while another page is shown. Its rows of the previous document go now.
        if (list)
            list->SetRows(CArticleRows());
        ShowSelectedArticle();
        *staleFlag = true;
    }
    event.Skip();
}

void CArticleChildView::OnColumnClick(wxListEvent& event)
{
    {
        CBusyCursorScope busy;
        list->Freeze();
        ToggleListSort(list, event.GetColumn(), sort.column, sort.direction);
        list->SortRows(sort.column, sort.direction, rowSort);
        list->Thaw();
    }
    event.Skip();
}

void CArticleChildView::OnSelectionChanged(wxListEvent& event)
{
    ShowSelectedArticle();
    UpdateCommands();
    event.Skip();
}

void CArticleChildView::OnListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() != WXK_DELETE)
    {
        event.Skip();
        return;
    }
    RemoveCommand();
}

void CArticleChildView::OnRemove(wxCommandEvent&)
{
    RemoveCommand();
}

void CArticleChildView::RemoveCommand()
{
    if (CheckAccessLevel(1) && ConfirmRemove())
    {
        RemoveSelected();
        ShowSelectedArticle();
        UpdateCommands();
    }
    SetFocus();
}

bool EditArticleProperties(const CArticle& article, int mode, CArticle& edited)
{
    edited = article;
    CArticleDialog dialog(MainWindow(), wxString::Format(wxS("Propriétés de %s"), article.name), mode);
    dialog.SetArticle(article);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return false;
    dialog.GetArticle(edited);
    return true;
}

void ExportArticles(const wxString& defaultFile, bool (CDocument::*exportFile)(const wxString& path) const)
{
    wxString path;
    if (!ChooseCsvFile(MainWindow(), "Exporter", defaultFile, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path))
        return;
    if (!(g_document.*exportFile)(path))
        ShowMessageBox(wxString::Format("Impossible d'exporter vers le fichier %s.", path), wxOK | wxICON_ERROR,
                       MainWindow());
}

