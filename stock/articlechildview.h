// What the stock and basket pages share: the article list left of the side panel, refilled in name order
// and when the page is shown after a change elsewhere, sorted by a header click, the panel following the
// selection, removal by the tool or the Delete key, the command state, properties and export helpers.
#pragma once

#include "stock/articlelistctrl.h"
#include "ui/commandstate.h"

#include <wx/listbase.h>
#include <wx/window.h>

class CArticlePanel;
class CDocument;

struct CArticleColumn
{
    const wchar_t* heading;
    wxListColumnFormat format;
    int width;
    // The fixed words its cells show, when it has some: the column is made wide enough for them.
    wxArrayString (*fixedTexts)() = nullptr;
};

// The sort a header click chose: column and direction (+1 ascending, -1 descending).
struct CArticleSort
{
    int column = 0;
    int direction = 1;
};

using ArticleRowSort = void (*)(CArticleRows& rows, int column, int direction);

// The list's id in the pages' event tables.
enum
{
    ID_ARTICLE_LIST = 6999
};

class CArticleChildView : public wxWindow
{
public:
    ~CArticleChildView() override;

    virtual void FillList() = 0;
    // Rewrites a row from its article.
    void SetArticleItem(CArticle* article, long row);
    // False without a question when nothing is selected; otherwise asks; true on Yes.
    virtual bool ConfirmRemove() = 0;
    virtual void RemoveSelected() = 0;

    virtual CCommandState GetCommandState() const = 0;
    void UpdateCommands();

    CArticleListCtrl* GetList() const { return list; }
    CArticlePanel* GetPanel() const { return panel; }
    int GetSortColumn() const { return sort.column; }
    int GetSortDirection() const { return sort.direction; }

protected:
    // staleFlag: set elsewhere when the page must refill the next time it is shown.
    CArticleChildView(wxWindow* parent, bool* staleFlag);

    void CreateControls(CArticleListCtrl::CellTextFunction cellText, CArticleListCtrl::AlertFunction alert,
                        const CArticleColumn* columns, int columnCount, int panelLayout, ArticleRowSort rowSort);
    // Every row again in name order; the sort goes back to "Nom" ascending.
    void FillRows(const CArticleArray& articles);
    // The question for one article (oneFormat names it with %s) or for several.
    bool ConfirmRemoveRows(const wxString& oneFormat, const wxString& several);
    // Takes the selected rows' articles out of the array and the list and deletes them; true when any was.
    bool RemoveSelectedRows(CArticleArray& articles);
    // The panel shows the article of the one selected row, and nothing with none or several selected.
    void ShowSelectedArticle();

    void OnSize(wxSizeEvent& event);
    void OnShow(wxShowEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnSelectionChanged(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnRemove(wxCommandEvent& event);

    CArticleListCtrl* list = nullptr;
    CArticlePanel* panel = nullptr;

private:
    // The remove tool and the Delete key: access, question, removal.
    void RemoveCommand();

    CArticleSort sort;
    ArticleRowSort rowSort = nullptr;
    bool* staleFlag;

    wxDECLARE_EVENT_TABLE();
};

// The article dialog in that mode, titled "Propriétés de <name>": true when it ended with OK after an
// edit, with the edited values in `edited` (a copy of the article otherwise).
bool EditArticleProperties(const CArticle& article, int mode, CArticle& edited);

// "Exporter" with that default file name, then the document's export; a failure names the file.
void ExportArticles(const wxString& defaultFile, bool (CDocument::*exportFile)(const wxString& path) const);

