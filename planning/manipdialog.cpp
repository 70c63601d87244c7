#include "planning/manipdialog.h"

#include "model/dates.h"
#include "model/takerecords.h"
#include "platform/busycursor.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/openfile.h"
#include "planning/maniplogic.h"
#include "platform/programfile.h"
#include "stock/articledialog.h"
#include "ui/dialogcontrols.h"
#include "ui/drawing.h"
#include "ui/filechooser.h"
#include "ui/listdialog.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/icon.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <unordered_map>

wxBEGIN_EVENT_TABLE(CManipDialog, CPropertySheetDialog)
    EVT_LIST_ITEM_SELECTED(ID_MANIP_ARTICLE_LIST, CManipDialog::OnArticleSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_MANIP_ARTICLE_LIST, CManipDialog::OnArticleSelectionChanged)
    EVT_LIST_ITEM_ACTIVATED(ID_MANIP_ARTICLE_LIST, CManipDialog::OnArticleActivated)
    EVT_LIST_KEY_DOWN(ID_MANIP_ARTICLE_LIST, CManipDialog::OnArticleListKeyDown)
    EVT_LIST_COL_CLICK(ID_MANIP_ARTICLE_LIST, CManipDialog::OnArticleColumnClick)
    EVT_BUTTON(ID_MANIP_ADD_ARTICLE, CManipDialog::OnAddArticle)
    EVT_BUTTON(ID_MANIP_REMOVE_ARTICLE, CManipDialog::OnRemoveArticle)
    EVT_BUTTON(wxID_PROPERTIES, CManipDialog::OnArticleProperties)
    EVT_LIST_ITEM_SELECTED(ID_MANIP_FILE_LIST, CManipDialog::OnFileSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_MANIP_FILE_LIST, CManipDialog::OnFileSelectionChanged)
    EVT_LIST_ITEM_ACTIVATED(ID_MANIP_FILE_LIST, CManipDialog::OnFileActivated)
    EVT_LIST_KEY_DOWN(ID_MANIP_FILE_LIST, CManipDialog::OnFileListKeyDown)
    EVT_BUTTON(ID_MANIP_ADD_FILE, CManipDialog::OnAddFile)
    EVT_BUTTON(ID_MANIP_REMOVE_FILE, CManipDialog::OnRemoveFile)
    EVT_BUTTON(wxID_OPEN, CManipDialog::OnOpenFile)
    EVT_TEXT(wxID_ANY, CManipDialog::OnTextChanged)
    EVT_BUTTON(wxID_OK, CManipDialog::OnOK)
wxEND_EVENT_TABLE()

namespace
{
const wchar_t* const k_pageTitles[MANIP_PAGE_COUNT] = {wxS("Général"), L"Recette", L"Articles",
                                                       wxS("Pièces jointes")};

const wchar_t* const k_levels[] = {wxS("6 ème"), wxS("5 ème"), wxS("4 ème"), wxS("3 ème"),
                                   L"2 nde",     wxS("1 ère"), L"Terminale"};

struct ArticleColumn
{
    const wchar_t* heading;
    wxListColumnFormat format;
    wxArrayString (*fixedTexts)() = nullptr;
};

const ArticleColumn k_articleColumns[MANIP_ARTICLE_COLUMN_TOTAL_COUNT] = {
    {L"Nom", wxLIST_FORMAT_LEFT},
    {wxS("Quantité"), wxLIST_FORMAT_RIGHT},
    {wxS("Unité"), wxLIST_FORMAT_LEFT},
    {L"Type", wxLIST_FORMAT_LEFT, ArticleTypeNames},
    {L"Destinataire", wxLIST_FORMAT_LEFT},
};

void AddLabel(wxWindow* page, const wxString& text, int x, int y)
{
    CreateDialogLabel(page, text, x, y, 48, 8);
}

bool AskYesNo(wxWindow* parent, const wxString& question)
{
    return ShowMessageBox(question, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// The rows of a sorted order, for the list's own sort.
using RowRanks = std::unordered_map<wxUIntPtr, size_t>;

int wxCALLBACK CompareRanks(wxIntPtr a, wxIntPtr b, wxIntPtr data)
{
    const RowRanks& ranks = *reinterpret_cast<const RowRanks*>(data);
    const auto first = ranks.find(static_cast<wxUIntPtr>(a));
    const auto second = ranks.find(static_cast<wxUIntPtr>(b));
    const size_t x = first == ranks.end() ? 0 : first->second;
    const size_t y = second == ranks.end() ? 0 : second->second;
    return x < y ? -1 : (x > y ? 1 : 0);
}

}

CManipDialog::CManipDialog(wxWindow* parent, const wxString& title)
{
    CreateSheet(parent, title);
    iconWidth = wxSystemSettings::GetMetric(wxSYS_SMALLICON_X, this);
    iconHeight = wxSystemSettings::GetMetric(wxSYS_SMALLICON_Y, this);
    if (iconWidth <= 0 || iconHeight <= 0)
        iconWidth = iconHeight = 16;
    imageList.Create(iconWidth, iconHeight, true);
    CreatePages();
    SetManip(CManip());
    UpdateArticleButtons();
    UpdateFileButtons();
    FinishSheet(wxSize(276, 312));
}

CManipDialog::~CManipDialog()
{
    // The image list is the dialog's; the list only borrows it and outlives it as a child window.
    if (fileList)
        fileList->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

void CManipDialog::CreatePages()
{
    wxBookCtrlBase* book = GetBookCtrl();
    for (int page = 0; page < MANIP_PAGE_COUNT; ++page)
    {
        pages[page] = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL,
                                  "panel");
        book->AddPage(pages[page], k_pageTitles[page], page == MANIP_PAGE_GENERAL);
    }
    CreateGeneralPage();
    CreateRecipePage();
    CreateArticlesPage();
    CreateFilesPage();
}

void CManipDialog::CreateGeneralPage()
{
    wxPanel* page = pages[MANIP_PAGE_GENERAL];
    AddLabel(page, "Nom:", 6, 8);
    nameText = new wxTextCtrl(page, wxID_ANY, wxString(), DialogPoint(page, 60, 6), DialogSize(page, 192, 14), 0,
                              wxDefaultValidator, "text");
    AddLabel(page, "Niveau:", 6, 26);
    wxArrayString levels;
    for (const wchar_t* level : k_levels)
        levels.Add(level);
    levelCombo = new wxComboBox(page, wxID_ANY, wxString(), DialogPoint(page, 60, 24), DialogSize(page, 192, 14),
                                levels, wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    CreateDialogLine(page, 6, 42, 246);
    AddLabel(page, wxS("Modifié le:"), 6, 50);
    dateText = CreateDialogLabel(page, wxString(), 60, 50, 192, 8);
    AddLabel(page, wxS("Modifié par:"), 6, 68);
    userText = CreateDialogLabel(page, wxString(), 60, 68, 192, 8);
}

void CManipDialog::CreateRecipePage()
{
    wxPanel* page = pages[MANIP_PAGE_RECIPE];
    recipeText = new wxTextCtrl(page, wxID_ANY, wxString(), DialogPoint(page, 6, 6), DialogSize(page, 246, 228),
                                wxTE_MULTILINE | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
}

void CManipDialog::CreateArticlesPage()
{
    const int ids[3] = {ID_MANIP_ADD_ARTICLE, ID_MANIP_REMOVE_ARTICLE, wxID_PROPERTIES};
    const wxString labels[3] = {"Ajouter...", "Supprimer", wxS("Propriétés")};
    wxButton* buttons[3];
    articleList = CreateListWithButtons(pages[MANIP_PAGE_ARTICLES], ID_MANIP_ARTICLE_LIST, 0, ids, labels, buttons);
    addArticleButton = buttons[0];
    removeArticleButton = buttons[1];
    articlePropertiesButton = buttons[2];
    for (const ArticleColumn& column : k_articleColumns)
        AppendListColumn(articleList, column.heading, column.format, 80,
                         column.fixedTexts ? column.fixedTexts() : wxArrayString());
    SetListSortArrow(articleList, sortColumn, sortDirection < 1 ? SORT_ARROW_DESCENDING : SORT_ARROW_ASCENDING);
}

void CManipDialog::CreateFilesPage()
{
    const int ids[3] = {ID_MANIP_ADD_FILE, ID_MANIP_REMOVE_FILE, wxID_OPEN};
    const wxString labels[3] = {"Ajouter...", "Supprimer", "Ouvrir"};
    wxButton* buttons[3];
    fileList = CreateListWithButtons(pages[MANIP_PAGE_FILES], ID_MANIP_FILE_LIST, 0, ids, labels, buttons);
    addFileButton = buttons[0];
    removeFileButton = buttons[1];
    openFileButton = buttons[2];
    fileList->SetImageList(&imageList, wxIMAGE_LIST_SMALL);
    AppendListColumn(fileList, "Nom", wxLIST_FORMAT_LEFT, 160);
    AppendListColumn(fileList, "Emplacement", wxLIST_FORMAT_LEFT, 160);
}

void CManipDialog::SetManip(const CManip& source)
{
    source.CopyTo(manip);
    nameText->ChangeValue(manip.name);
    levelCombo->ChangeValue(manip.level);
    dateText->SetLabelText(DateToString(manip.date));
    userText->SetLabelText(manip.userName);
    nameText->SelectAll();
    recipeText->ChangeValue(manip.recipe);

    // The rows of an earlier fill pointed into the articles the copy just deleted.
    articleList->DeleteAllItems();
    for (CArticle* article : manip.articles)
        InsertArticleItem(article);
    StripeListRows(articleList);
    fileList->DeleteAllItems();
    fileNumbers.clear();
    for (const wxString& path : manip.files)
        InsertFileItem(path);
    StripeListRows(fileList);
    modified = false;
}

void CManipDialog::Changed()
{
    manip.Touch();
    modified = true;
}

bool CManipDialog::CheckValues()
{
    if (!nameText->GetValue().empty())
        return true;
    ShowMessageBox("Veuillez entrer un nom pour cette manipulation.", wxOK | wxICON_EXCLAMATION, this);
    GetBookCtrl()->ChangeSelection(MANIP_PAGE_GENERAL);
    nameText->SetFocus();
    return false;
}

void CManipDialog::UpdateArticleButtons()
{
    EnableListButtons(articleList, removeArticleButton, articlePropertiesButton);
}

long CManipDialog::InsertArticleItem(CArticle* article)
{
    if (!article)
        return -1;
    const long row = InsertSortedItem(articleList, GetManipArticleCellText(*article, MANIP_ARTICLE_COLUMN_NAME));
    for (int column = 1; column < MANIP_ARTICLE_COLUMN_TOTAL_COUNT; ++column)
        articleList->SetItem(row, column, GetManipArticleCellText(*article, column));
    articleList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(article));
    return row;
}

void CManipDialog::SetArticleItem(CArticle* article, long row)
{
    if (!article || row < 0 || row >= articleList->GetItemCount())
        return;
    for (int column = 0; column < MANIP_ARTICLE_COLUMN_TOTAL_COUNT; ++column)
        articleList->SetItem(row, column, GetManipArticleCellText(*article, column));
}

bool CManipDialog::ConfirmRemoveArticles()
{
    const std::vector<long> selected = SelectedListRows(articleList);
    if (selected.empty())
        return false;
    if (selected.size() == 1)
    {
        const auto* article = reinterpret_cast<const CArticle*>(articleList->GetItemData(selected.front()));
        return AskYesNo(this, wxString::Format("Voulez-vous vraiment supprimer l'article \"%s\" de cette manipulation?",
                                               article ? article->name : wxString()));
    }
    return AskYesNo(this, wxS("Voulez-vous vraiment supprimer les articles sélectionnés de cette manipulation?"));
}

void CManipDialog::RemoveSelectedArticles()
{
    const std::vector<long> selected = SelectedListRows(articleList);
    std::vector<CArticle*> articles;
    for (long row : selected)
        if (auto* article = reinterpret_cast<CArticle*>(articleList->GetItemData(row)))
            articles.push_back(article);
    articleList->Freeze();
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        articleList->DeleteItem(*row);
    for (CArticle* article : TakeRecords(manip.articles, articles))
        delete article;
    StripeListRows(articleList);
    articleList->Thaw();
}

void CManipDialog::EditArticle(long row)
{
    if (row < 0 || row >= articleList->GetItemCount())
        return;
    auto* article = reinterpret_cast<CArticle*>(articleList->GetItemData(row));
    if (!article)
        return;
    CArticleDialog dialog(this, wxString::Format(wxS("Propriétés de %s"), article->name), ARTICLE_DIALOG_PROCEDURE);
    dialog.SetArticle(*article);
    if (dialog.ShowModal() == wxID_OK && dialog.IsModified())
    {
        dialog.GetArticle(*article);
        SetArticleItem(article, row);
        articleList->EnsureVisible(row);
        Changed();
    }
}

void CManipDialog::UpdateFileButtons()
{
    EnableListButtons(fileList, removeFileButton, openFileButton);
}

long CManipDialog::InsertFileItem(const wxString& path)
{
    wxString name;
    wxString folder;
    SplitFilePath(path, name, folder);
    int image = -1;
    wxIcon icon;
    if (GetFileTypeIcon(name, icon, iconWidth, iconHeight))
        image = imageList.Add(icon);
    const long row = InsertSortedItem(fileList, name, image);
    fileList->SetItem(row, 1, folder);
    fileList->SetItemData(row, nextFileNumber);
    fileNumbers.push_back(nextFileNumber);
    ++nextFileNumber;
    return row;
}

int CManipDialog::FindFileIndex(long row) const
{
    if (row < 0 || row >= fileList->GetItemCount())
        return -1;
    const int number = static_cast<int>(fileList->GetItemData(row));
    const auto found = std::find(fileNumbers.begin(), fileNumbers.end(), number);
    if (found == fileNumbers.end())
        return -1;
    const size_t index = static_cast<size_t>(found - fileNumbers.begin());
    return index < manip.files.size() ? static_cast<int>(index) : -1;
}

wxString CManipDialog::GetFilePath(long row) const
{
    const int index = FindFileIndex(row);
    return index < 0 ? wxString() : manip.files[static_cast<size_t>(index)];
}

bool CManipDialog::ConfirmRemoveFiles()
{
    const std::vector<long> selected = SelectedListRows(fileList);
    if (selected.empty())
        return false;
    if (selected.size() == 1)
        return AskYesNo(this, wxString::Format("Voulez-vous vraiment supprimer le fichier \"%s\" de cette manipulation?",
                                               fileList->GetItemText(selected.front())));
    return AskYesNo(this, wxS("Voulez-vous vraiment supprimer les fichiers sélectionnés de cette manipulation?"));
}

void CManipDialog::RemoveSelectedFiles()
{
    const std::vector<long> selected = SelectedListRows(fileList);
    fileList->Freeze();
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
    {
        const int index = FindFileIndex(*row);
        if (index >= 0)
        {
            manip.files.RemoveAt(static_cast<size_t>(index));
            fileNumbers.erase(fileNumbers.begin() + index);
        }
        fileList->DeleteItem(*row);
    }
    StripeListRows(fileList);
    fileList->Thaw();
}

void CManipDialog::OpenFile(long row)
{
    const int index = FindFileIndex(row);
    if (index < 0)
        return;
    const wxString path = manip.files[static_cast<size_t>(index)];
    wxString reason;
    if (OpenFileSafely(path, this, reason) != OPEN_RESULT_FAILED)
        return;
    wxString name;
    wxString folder;
    SplitFilePath(path, name, folder);
    ShowMessageBox(wxString::Format("%s ne peut pas ouvrir le fichier %s.\n\n%s", AppName(), name,
                                    reason.MakeCapitalized()),
                   wxOK | wxICON_ERROR, this);
}

void CManipDialog::OnArticleSelectionChanged(wxListEvent& event)
{
    UpdateArticleButtons();
    event.Skip();
}

void CManipDialog::OnArticleActivated(wxListEvent& event)
{
    EditArticle(event.GetIndex());
}

void CManipDialog::RemoveArticlesCommand()
{
    if (!ConfirmRemoveArticles())
        return;
    RemoveSelectedArticles();
    UpdateArticleButtons();
    Changed();
}

void CManipDialog::OnArticleListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE)
        RemoveArticlesCommand();
    else
        event.Skip();
}

void CManipDialog::OnArticleColumnClick(wxListEvent& event)
{
    {
        CBusyCursorScope busy;
        articleList->Freeze();
        ToggleListSort(articleList, event.GetColumn(), sortColumn, sortDirection);
        CManipArticleRows order;
        for (long row = 0; row < articleList->GetItemCount(); ++row)
            order.push_back(reinterpret_cast<CArticle*>(articleList->GetItemData(row)));
        SortManipArticleRows(order, sortColumn, sortDirection);
        RowRanks ranks;
        for (size_t i = 0; i < order.size(); ++i)
            ranks[reinterpret_cast<wxUIntPtr>(order[i])] = i;
        SortItemsKeepSelection(articleList, CompareRanks, reinterpret_cast<wxIntPtr>(&ranks));
        StripeListRows(articleList);
        articleList->Thaw();
    }
    event.Skip();
}

void CManipDialog::OnAddArticle(wxCommandEvent&)
{
    CArticleDialog dialog(this, "Nouvel article", ARTICLE_DIALOG_PROCEDURE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    auto* article = new CArticle;
    dialog.GetArticle(*article);
    manip.articles.Add(article);
    articleList->Freeze();
    articleList->EnsureVisible(InsertArticleItem(article));
    StripeListRows(articleList);
    articleList->Thaw();
    Changed();
}

void CManipDialog::OnRemoveArticle(wxCommandEvent&)
{
    RemoveArticlesCommand();
}

void CManipDialog::OnArticleProperties(wxCommandEvent&)
{
    const long row = FirstSelectedListRow(articleList);
    if (row >= 0)
        EditArticle(row);
}

void CManipDialog::OnFileSelectionChanged(wxListEvent& event)
{
    UpdateFileButtons();
    event.Skip();
}

void CManipDialog::OnFileActivated(wxListEvent& event)
{
    OpenFile(event.GetIndex());
}

void CManipDialog::RemoveFilesCommand()
{
    if (!ConfirmRemoveFiles())
        return;
    RemoveSelectedFiles();
    UpdateFileButtons();
    Changed();
}

void CManipDialog::OnFileListKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE)
        RemoveFilesCommand();
    else
        event.Skip();
}

void CManipDialog::OnAddFile(wxCommandEvent&)
{
    wxString path;
    if (!ChooseFile(this, "Ajouter", wxString(), "Tous les fichiers|*.*", wxFD_OPEN | wxFD_FILE_MUST_EXIST, path))
        return;
    manip.files.Add(path);
    fileList->Freeze();
    fileList->EnsureVisible(InsertFileItem(path));
    StripeListRows(fileList);
    fileList->Thaw();
    Changed();
}

void CManipDialog::OnRemoveFile(wxCommandEvent&)
{
    RemoveFilesCommand();
}

void CManipDialog::OnOpenFile(wxCommandEvent&)
{
    const long row = FirstSelectedListRow(fileList);
    if (row >= 0)
        OpenFile(row);
}

void CManipDialog::OnTextChanged(wxCommandEvent& event)
{
    Changed();
    event.Skip();
}

bool CManipDialog::ApplyValues()
{
    if (!CheckValues())
        return false;
    manip.name = nameText->GetValue();
    manip.level = levelCombo->GetValue();
    manip.recipe = recipeText->GetValue();
    return true;
}

void CManipDialog::OnOK(wxCommandEvent& event)
{
    // Skipped, the event lets the toolkit end the dialog with OK; consumed, the dialog stays open.
    if (ApplyValues())
        event.Skip();
}

bool EditManip(wxWindow* parent, CManip& manip)
{
    return EditManip(parent, manip, wxString::Format(wxS("Propriétés de %s"), manip.name));
}

bool EditManip(wxWindow* parent, CManip& manip, const wxString& title)
{
    CManipDialog dialog(parent, title);
    dialog.SetManip(manip);
    if (dialog.ShowModal() != wxID_OK || !dialog.IsModified())
        return false;
    dialog.GetManip().CopyTo(manip);
    return true;
}
