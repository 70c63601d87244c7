// The procedure dialog: a property sheet ("Général", "Recette", "Articles", "Pièces jointes") that works
// on a deep copy of one procedure, which the caller reads back after "OK".
#pragma once

#include "model/manip.h"
#include "ui/propertysheet.h"

#include <wx/imaglist.h>

#include <vector>

class wxButton;
class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

enum
{
    ID_MANIP_ARTICLE_LIST = 6999,
    ID_MANIP_ADD_ARTICLE = 7000,
    ID_MANIP_REMOVE_ARTICLE = 7001,
    ID_MANIP_FILE_LIST = 7099,
    ID_MANIP_ADD_FILE = 7100,
    ID_MANIP_REMOVE_FILE = 7101
};

enum EManipDialogPage
{
    MANIP_PAGE_GENERAL,
    MANIP_PAGE_RECIPE,
    MANIP_PAGE_ARTICLES,
    MANIP_PAGE_FILES,
    MANIP_PAGE_COUNT
};

class CManipDialog : public CPropertySheetDialog
{
public:
    // A new default procedure ("Nouvelle manipulation", today, the current user) as the working copy.
    CManipDialog(wxWindow* parent, const wxString& title);
    ~CManipDialog() override;

    // Copies the procedure into the working copy (articles duplicated), shows it, clears modified.
    void SetManip(const CManip& source);
    // The working copy: after "OK" it holds the name, level and recipe of the controls.
    const CManip& GetManip() const { return manip; }
    // Set by any edit since SetManip: a text, an article or a file added, edited or removed.
    bool IsModified() const { return modified; }
    // An empty name is refused: the message, the page "Général", the focus in the name.
    bool CheckValues();
    // What "OK" does: CheckValues, then the name, level and recipe into the working copy.
    bool ApplyValues();

    void UpdateArticleButtons();
    long InsertArticleItem(CArticle* article);
    void SetArticleItem(CArticle* article, long row);
    bool ConfirmRemoveArticles();
    void RemoveSelectedArticles();
    void EditArticle(long row);

    void UpdateFileButtons();
    long InsertFileItem(const wxString& path);
    bool ConfirmRemoveFiles();
    void RemoveSelectedFiles();
    void OpenFile(long row);
    // The working copy's path of an attachment row; empty when its number is unknown.
    wxString GetFilePath(long row) const;

    wxPanel* GetPage(int page) const { return page >= 0 && page < MANIP_PAGE_COUNT ? pages[page] : nullptr; }
    wxTextCtrl* GetNameText() const { return nameText; }
    wxComboBox* GetLevelCombo() const { return levelCombo; }
    wxStaticText* GetDateText() const { return dateText; }
    wxStaticText* GetUserText() const { return userText; }
    wxTextCtrl* GetRecipeText() const { return recipeText; }
    wxListCtrl* GetArticleList() const { return articleList; }
    wxListCtrl* GetFileList() const { return fileList; }
    int GetSortColumn() const { return sortColumn; }
    int GetSortDirection() const { return sortDirection; }

protected:
    void CreatePages();
    void CreateGeneralPage();
    void CreateRecipePage();
    void CreateArticlesPage();
    void CreateFilesPage();

    void OnArticleSelectionChanged(wxListEvent& event);
    void OnArticleActivated(wxListEvent& event);
    void OnArticleListKeyDown(wxListEvent& event);
    void OnArticleColumnClick(wxListEvent& event);
    void OnAddArticle(wxCommandEvent& event);
    void OnRemoveArticle(wxCommandEvent& event);
    void OnArticleProperties(wxCommandEvent& event);
    void OnFileSelectionChanged(wxListEvent& event);
    void OnFileActivated(wxListEvent& event);
    void OnFileListKeyDown(wxListEvent& event);
    void OnAddFile(wxCommandEvent& event);
    void OnRemoveFile(wxCommandEvent& event);
    void OnOpenFile(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    // Every change of the working copy: stamped with today and the current user, and modified.
    void Changed();
    void RemoveArticlesCommand();
    void RemoveFilesCommand();
    // The index in the working copy's files of a row's number, or -1.
    int FindFileIndex(long row) const;

    bool modified = false;
    wxPanel* pages[MANIP_PAGE_COUNT] = {};
    wxTextCtrl* nameText = nullptr;
    wxComboBox* levelCombo = nullptr;
    wxStaticText* dateText = nullptr;
    wxStaticText* userText = nullptr;
    wxListCtrl* articleList = nullptr;
    wxButton* addArticleButton = nullptr;
    wxButton* removeArticleButton = nullptr;
    wxButton* articlePropertiesButton = nullptr;
    wxTextCtrl* recipeText = nullptr;
    wxListCtrl* fileList = nullptr;
    wxButton* addFileButton = nullptr;
    wxButton* removeFileButton = nullptr;
    wxButton* openFileButton = nullptr;
    int iconWidth = 16;
    int iconHeight = 16;
    wxImageList imageList;
    int nextFileNumber = 100;
    std::vector<int> fileNumbers;
    int sortColumn = 0;
    int sortDirection = 1;
    CManip manip;

    wxDECLARE_EVENT_TABLE();
};

// Edits a procedure in place through the dialog titled "Propriétés de <name>" over the parent. True
// when it ended with "OK" after a change, which is then copied into the procedure (stamped with today
// and the current user); the caller sets the document's flags. No access check: callers make it.
bool EditManip(wxWindow* parent, CManip& manip);
// The same under a title of the caller's.
bool EditManip(wxWindow* parent, CManip& manip, const wxString& title);
