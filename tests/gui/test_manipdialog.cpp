// The procedure dialog driven by synthetic events: its article dialogs are answered by a modal hook, its
// file dialog and questions through their seams, and the desktop's launcher is replaced.
#include <gtest/gtest.h>

#include "../model/filebytes.h"
#include "dialogscript.h"
#include "guitest.h"
#include "model/dates.h"
#include "model/document.h"
#include "model/numbers.h"
#include "platform/gui/gtkstyle.h"
#include "platform/gui/openfile.h"
#include "planning/manipdialog.h"
#include "stock/articledialog.h"
#include "ui/doubletextctrl.h"
#include "ui/drawing.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

// gtest finds PrintTo through argument-dependent lookup, and wxString is in the global namespace,
// so a failed comparison of wxString values prints each one quoted and as UTF-8 text.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
using Texts = std::vector<wxString>;

// Each test gets a fresh fixture: a cleared global document with its default user and provider, a
// dialog script with no pending answers, message boxes that answer Yes or OK, and an empty record
// of launched files.
class ManipDialog : public testing::Test
{
protected:
    // The style is installed before any dialog is built. The launcher is swapped for a lambda that
    // only records the path and reports success, so activating an attachment never starts a
    // program and the tests can compare the list of paths.
    void SetUp() override
    {
        InstallGtkStyle();
        g_document.Clear();
        // The default user is the one the dialog shows as current and stamps into edited
        // procedures ("Administrateur" in the tests below).
        g_document.AddDefaultUser();
        g_document.AddDefaultProvider();
        previousLauncher = SetFileLauncher([this](const wxString& path, wxString&) {
            launched.push_back(path);
            return true;
        });
    }

    // Every dialog queued with Expect or ExpectFile must have been consumed by the end of the
    // test. The saved launcher is restored and the document is cleared so the next test does not
    // see this one's data.
    void TearDown() override
    {
        EXPECT_TRUE(script.Done()) << "a dialog expected was not shown";
        SetFileLauncher(previousLauncher);
        g_document.Clear();
    }

    // Without a source the dialog keeps the new default procedure that the first test checks. The
    // title is passed in as is and does not follow the procedure's name.
    static std::unique_ptr<CManipDialog> Make(const CManip* source = nullptr)
    {
        auto dialog = std::make_unique<CManipDialog>(nullptr, wxS("Propriétés de Titrage"));
        if (source)
            dialog->SetManip(*source);
        return dialog;
    }

    // A procedure with two articles and two attachments, last changed by someone else long ago.
    static std::unique_ptr<CManip> Titration(const wxString& fileA = "/home/labo/Fiches/TP.pdf",
                                             const wxString& fileB = "/home/labo/Fiches/Notes.odt")
    {
        auto manip = std::make_unique<CManip>();
        manip->name = "Titrage";
        manip->level = wxS("1 ère");
        manip->recipe = wxS("Remplir la burette.\nTitrer jusqu'au virage.");
        manip->date = wxDateTime(2, wxDateTime::Sep, 2024);
        manip->userName = "Claire";
        // The mixed case is deliberate: "acide" sorts before "Burette" and "Eau" after it, which
        // shows the article list orders names without regard to case.
        for (const char* name : {"soude", "Burette"})
        {
            auto* article = new CArticle;
            article->name = name;
            // Both articles share quantity 25, so a sort on quantity has ties, and the tests check
            // those ties fall back to name order.
            article->quantity = 25;
            article->unit = "ml";
            manip->articles.Add(article);
        }
        manip->files.Add(fileA);
        manip->files.Add(fileB);
        return manip;
    }

    // Passes only if the dialog is shown and keyboard focus then lands inside it. The const_cast
    // is needed because wxGetTopLevelParent takes a non-const pointer.
    static bool Show(wxDialog* dialog)
    {
        return guitest::ShowAndWait(dialog) && guitest::WaitFor([dialog] {
                   const wxWindow* focus = wxWindow::FindFocus();
                   return focus && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == dialog;
               });
    }

    // Runs the dialog modally for real and does the user's part once it is shown; a dialog still open
    // afterwards is cancelled, so that the test never hangs. Returns what ShowModal returned.
    int RunModal(wxDialog* dialog, std::function<void()> user)
    {
        // The script hook receives the dialog as ShowModal opens it. The user's part is posted
        // with CallAfter so it runs from the modal loop's event processing, after the hook has
        // returned.
        script.Expect([user](wxDialog* shown) {
            shown->CallAfter([shown, user] {
                EXPECT_TRUE(Show(shown));
                user();
                // If the user's actions did not end the modal loop, the test records a failure and
                // ends it with Cancel, so ShowModal returns wxID_CANCEL instead of blocking the
                // run.
                if (shown->IsModal())
                {
                    ADD_FAILURE() << "the dialog stayed open";
                    shown->EndModal(wxID_CANCEL);
                }
            });
            return int(wxID_NONE);
        });
        return dialog->ShowModal();
    }

    // Only the listed rows change. Calls therefore add up: selecting {0, 3} and then deselecting
    // {0} leaves row 3 alone.
    static void Select(wxListCtrl* list, std::initializer_list<long> rows, bool on = true)
    {
        for (long row : rows)
            guitest::SelectRow(list, row, on);
    }

    // The helper takes the key before the column. Tests read the result as whether the dialog
    // consumed the event: true for Delete, false for a letter.
    static bool ListEvent(wxListCtrl* list, wxEventType type, long index = -1, int column = -1, int key = 0)
    {
        return guitest::SendListEvent(list, type, index, key, column);
    }

    static void Press(wxWindow* dialog, int id) { guitest::ClickButton(dialog, id); }

    // An id with no window counts as disabled.
    static bool Enabled(wxWindow* dialog, int id)
    {
        wxWindow* button = dialog->FindWindow(id);
        return button && button->IsEnabled();
    }

    static Texts Column(wxListCtrl* list, int column = 0) { return guitest::ColumnTexts(list, column); }

    // Holds the queued answers for article dialogs, file dialogs and modal runs, consumed in the
    // order they were queued.
    guitest::CPageDialogScript script;
    // Initialized after script because it is declared after it, and it takes script as an
    // argument; file dialogs are routed to script.ExpectFile answers.
    guitest::CFileDialogScope files{script};
    // Records each message box's text and style in messages. Queued values in answers are used
    // first; after that it answers Yes or OK.
    guitest::CMessageBoxAnswerer boxes{guitest::YES_OR_OK};
    std::vector<wxString> launched;

private:
    // The launcher that was in place before SetUp, put back in TearDown.
    FileLauncher previousLauncher;
};

// The article dialog of the procedure: a name and a quantity typed, then OK through its own check.
guitest::CDialogScript::Answer NewArticle(const wxString& name, const wxString& quantity)
{
    // Checks the dialog was opened as a new article in procedure mode, then types both fields. The
    // quantity is raw text, so a decimal comma reaches the dialog's own parsing.
    return guitest::EditArticle([name, quantity](CArticleDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Nouvel article");
        EXPECT_EQ(dialog.GetMode(), ARTICLE_DIALOG_PROCEDURE);
        dialog.GetNameCombo()->SetValue(name);
        dialog.GetQuantityText()->SetValue(quantity);
    });
}
}

TEST_F(ManipDialog, FourPagesOverANewDefaultProcedure)
{
    auto dialog = Make();
    EXPECT_EQ(dialog->GetTitle(), wxS("Propriétés de Titrage"));
    wxBookCtrlBase* book = dialog->GetBookCtrl();
    // ASSERT rather than EXPECT because the loop below indexes pages 0 to 3.
    ASSERT_EQ(book->GetPageCount(), 4u);
    const Texts pages = {wxS("Général"), "Recette", "Articles", wxS("Pièces jointes")};
    for (size_t page = 0; page < 4; ++page)
    {
        EXPECT_EQ(book->GetPageText(page), pages[page]);
        EXPECT_EQ(book->GetPage(page), dialog->GetPage(static_cast<int>(page)));
    }
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(dialog->GetFont(), g_dialogFont);
    EXPECT_EQ(book->GetFont(), g_dialogFont);
    // The size is given in dialog units, so the check holds at any font size.
    EXPECT_EQ(dialog->GetClientSize(), dialog->ConvertDialogToPixels(wxSize(276, 312)));
    EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "OK");
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Annuler");

    // A new procedure: its default name, selected, today and the current user.
    EXPECT_EQ(dialog->GetNameText()->GetValue(), "Nouvelle manipulation");
    // Start at -1 so a GetSelection that fills nothing cannot pass.
    long from = -1;
    long to = -1;
    dialog->GetNameText()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    // The whole default name is selected, so the first keystroke replaces it.
    EXPECT_EQ(to, static_cast<long>(wxString("Nouvelle manipulation").length()));
    EXPECT_EQ(dialog->GetDateText()->GetLabel(), DateToString(wxDateTime::Today()));
    EXPECT_EQ(dialog->GetUserText()->GetLabel(), "Administrateur");
    const Texts levels = {wxS("6 ème"), wxS("5 ème"), wxS("4 ème"), wxS("3 ème"), "2 nde", wxS("1 ère"), "Terminale"};
    ASSERT_EQ(dialog->GetLevelCombo()->GetCount(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(dialog->GetLevelCombo()->GetString(static_cast<unsigned>(i)), levels[i]);

    wxListCtrl* articles = dialog->GetArticleList();
    const Texts headings = {"Nom", wxS("Quantité"), wxS("Unité"), "Type", "Destinataire"};
    ASSERT_EQ(articles->GetColumnCount(), 5);
    for (int column = 0; column < 5; ++column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        articles->GetColumn(column, item);
        EXPECT_EQ(item.GetText(), headings[static_cast<size_t>(column)]);
        EXPECT_GE(articles->GetColumnWidth(column),
                  ComputeListColumnWidth(80, articles->ConvertDialogToPixels(wxSize(4, 0)).x, 0));
        // Only the quantity column, index 1, is right-aligned.
        EXPECT_EQ(item.GetAlign(), column == 1 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT);
    }
    // The list starts sorted on the name column, ascending.
    EXPECT_EQ(articles->GetSortIndicator(), 0);
    EXPECT_TRUE(articles->IsAscendingSortIndicator());
    ASSERT_EQ(dialog->GetFileList()->GetColumnCount(), 2);
    EXPECT_GE(dialog->GetFileList()->GetColumnWidth(1),
              ComputeListColumnWidth(160, dialog->GetFileList()->ConvertDialogToPixels(wxSize(4, 0)).x, 0));

    EXPECT_TRUE(Enabled(dialog.get(), ID_MANIP_ADD_ARTICLE));
    EXPECT_TRUE(Enabled(dialog.get(), ID_MANIP_ADD_FILE));
    // These actions need a selection or an open target, and an empty list has neither, so they
    // start disabled.
    for (int id : {int(ID_MANIP_REMOVE_ARTICLE), int(wxID_PROPERTIES), int(ID_MANIP_REMOVE_FILE), int(wxID_OPEN)})
        EXPECT_FALSE(Enabled(dialog.get(), id)) << id;
    EXPECT_FALSE(dialog->IsModified());
}

TEST_F(ManipDialog, FillsFromACopyAndOkRightAfterChangesNothing)
{
    auto source = Titration();
    auto dialog = Make(source.get());
    // Filled twice: the rows of the first fill go with the articles they pointed to.
    dialog->SetManip(*source);
    EXPECT_EQ(dialog->GetNameText()->GetValue(), "Titrage");
    EXPECT_EQ(dialog->GetLevelCombo()->GetValue(), wxS("1 ère"));
    EXPECT_EQ(dialog->GetRecipeText()->GetValue(), source->recipe);
    EXPECT_EQ(dialog->GetDateText()->GetLabel(), DateToString(source->date));
    EXPECT_EQ(dialog->GetUserText()->GetLabel(), "Claire");
    // Rows follow the name sort, not the source order (soude, Burette).
    EXPECT_EQ(Column(dialog->GetArticleList()), (Texts{"Burette", "soude"}));
    EXPECT_EQ(Column(dialog->GetArticleList(), 1), (Texts{"25", "25"}));
    // Column 0 is the file name and column 1 its folder.
    EXPECT_EQ(Column(dialog->GetFileList()), (Texts{"Notes.odt", "TP.pdf"}));
    EXPECT_EQ(Column(dialog->GetFileList(), 1), (Texts{"/home/labo/Fiches", "/home/labo/Fiches"}));
    EXPECT_FALSE(dialog->IsModified());
    // A deep copy: its articles are its own.
    ASSERT_EQ(dialog->GetManip().articles.size(), 2u);
    // Different pointers show that the dialog holds new CArticle objects, not the source's.
    EXPECT_NE(dialog->GetManip().articles[0], source->articles[0]);

    // "OK" on the dialog shown: it closes, unmodified, with the same values.
    EXPECT_EQ(RunModal(dialog.get(), [&] { Press(dialog.get(), wxID_OK); }), wxID_OK);
    EXPECT_FALSE(dialog->IsModified());
    EXPECT_EQ(dialog->GetManip().date, source->date);
    EXPECT_EQ(dialog->GetManip().level, wxS("1 ère"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ManipDialog, EditsStampTheCopyAndAnEmptyNameGoesBackToGeneral)
{
    auto source = Titration();
    auto dialog = Make(source.get());
    // A single edit marks the dialog modified and at once stamps the copy with today's date and
    // the current user.
    dialog->GetRecipeText()->SetValue("Nouvelle recette");
    EXPECT_TRUE(dialog->IsModified());
    EXPECT_EQ(dialog->GetManip().date, wxDateTime::Today());
    EXPECT_EQ(dialog->GetManip().userName, "Administrateur");
    // The values shown are not refreshed, and the document's procedure is left alone.
    EXPECT_EQ(dialog->GetDateText()->GetLabel(), DateToString(source->date));
    EXPECT_EQ(source->userName, "Claire");

    // An empty name: the message, the page "Général", the focus in the name; the dialog stays open.
    // Then blanks are a name, and a level of one's own is the level.
    const int result = RunModal(dialog.get(), [&] {
        // The test starts on the files page so that the switch back to "Général" is actually
        // checked.
        dialog->GetBookCtrl()->SetSelection(MANIP_PAGE_FILES);
        dialog->GetNameText()->SetValue("");
        Press(dialog.get(), wxID_OK);
        EXPECT_TRUE(dialog->IsModal());
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, "Veuillez entrer un nom pour cette manipulation.");
        EXPECT_EQ(boxes.messages[0].style, wxOK | wxICON_EXCLAMATION);
        EXPECT_EQ(dialog->GetBookCtrl()->GetSelection(), MANIP_PAGE_GENERAL);
        EXPECT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == dialog->GetNameText(); }));
        // Only an empty name is rejected: two blanks pass the check and are stored untrimmed.
        dialog->GetNameText()->SetValue("  ");
        // A level typed by the user that is not among the list's entries is kept as typed.
        dialog->GetLevelCombo()->SetValue("BTS chimie");
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->GetManip().name, "  ");
    EXPECT_EQ(dialog->GetManip().level, "BTS chimie");
    EXPECT_EQ(dialog->GetManip().recipe, "Nouvelle recette");
}

TEST_F(ManipDialog, APageShownTakesTheFocusForItsFirstControl)
{
    // The unique_ptr from Titration dies at the end of this statement. That is harmless because
    // the dialog keeps its own deep copy.
    auto dialog = Make(Titration().get());
    ASSERT_TRUE(Show(dialog.get()));
    const struct
    {
        int page;
        wxWindow* first;
    } cases[] = {{MANIP_PAGE_RECIPE, dialog->GetRecipeText()},
                 {MANIP_PAGE_ARTICLES, dialog->GetArticleList()},
                 {MANIP_PAGE_FILES, dialog->GetFileList()},
                 {MANIP_PAGE_GENERAL, dialog->GetNameText()}};
    // "Général" comes last so that the return to the first page is checked as well.
    for (const auto& test : cases)
    {
        dialog->GetBookCtrl()->SetSelection(static_cast<size_t>(test.page));
        EXPECT_TRUE(guitest::WaitFor([&] {
            const wxWindow* focus = wxWindow::FindFocus();
            // Focus on a child window of the control also counts as the control having focus.
            return focus && (focus == test.first || focus->GetParent() == test.first);
        })) << test.page;
    }
    // Screenshots are taken only when the variable names a folder, one PNG per page.
    if (const char* folder = std::getenv("TESSAROC_SHOTS"))
        for (int page = 0; page < MANIP_PAGE_COUNT; ++page)
        {
            dialog->GetBookCtrl()->SetSelection(static_cast<size_t>(page));
            // The predicate is never true, so this just processes events for 300 ms and lets the
            // page paint before it is grabbed.
            guitest::WaitFor([] { return false; }, 300);
            guitest::GrabWindow(dialog.get())
                .SaveFile(wxString::Format("%s/manipdialog-%d.png", folder, page), wxBITMAP_TYPE_PNG);
        }
}

TEST_F(ManipDialog, ArticlesAreAddedEditedSortedAndRemovedInTheCopy)
{
    auto source = Titration();
    auto dialog = Make(source.get());
    wxListCtrl* list = dialog->GetArticleList();

    // Each answer is queued before its button press, because the press opens the article dialog
    // synchronously.
    script.Expect(NewArticle("acide", "2,5"));
    Press(dialog.get(), ID_MANIP_ADD_ARTICLE);
    script.Expect(NewArticle("Eau", "25"));
    Press(dialog.get(), ID_MANIP_ADD_ARTICLE);
    EXPECT_EQ(Column(list), (Texts{"acide", "Burette", "Eau", "soude"}));
    // "2,5" was typed with a comma and stored as 2.5; DoubleToString gives the expected display
    // text.
    EXPECT_EQ(Column(list, 1), (Texts{DoubleToString(2.5), "25", "25", "25"}));
    // Adding an article leaves no row selected.
    EXPECT_EQ(CountSelectedRows(list), 0);
    EXPECT_TRUE(dialog->IsModified());
    EXPECT_EQ(dialog->GetManip().articles.size(), 4u);
    EXPECT_EQ(source->articles.size(), 2u);

    // Quantity descending: the three of 25 in ascending name order; the arrow follows.
    ListEvent(list, wxEVT_LIST_COL_CLICK, -1, 1);
    ListEvent(list, wxEVT_LIST_COL_CLICK, -1, 1);
    EXPECT_EQ(Column(list), (Texts{"Burette", "Eau", "soude", "acide"}));
    EXPECT_EQ(list->GetSortIndicator(), 1);
    EXPECT_FALSE(list->IsAscendingSortIndicator());
    EXPECT_EQ(dialog->GetSortDirection(), -1);

    // Two selected: "Supprimer" only; one: "Propriétés" too, which edits that article.
    Select(list, {0, 3});
    EXPECT_TRUE(Enabled(dialog.get(), ID_MANIP_REMOVE_ARTICLE));
    EXPECT_FALSE(Enabled(dialog.get(), wxID_PROPERTIES));
    Select(list, {0}, false);
    EXPECT_TRUE(Enabled(dialog.get(), wxID_PROPERTIES));
    script.Expect(guitest::EditArticle([](CArticleDialog& article) {
        EXPECT_EQ(article.GetTitle(), wxS("Propriétés de acide"));
        EXPECT_EQ(article.GetQuantityText()->GetValue(), DoubleToString(2.5));
        article.GetUnitCombo()->SetValue("g");
    }));
    Press(dialog.get(), wxID_PROPERTIES);
    // Column 2 is the unit. Eau was added without one, and acide now shows "g".
    EXPECT_EQ(Column(list, 2), (Texts{"ml", "", "ml", "g"}));

    // The one-article question names it; No keeps it; the plural question for two; Delete is consumed.
    boxes.answers = {wxNO, wxYES};
    Press(dialog.get(), ID_MANIP_REMOVE_ARTICLE);
    Select(list, {0});
    EXPECT_TRUE(ListEvent(list, wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE));
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0].text, "Voulez-vous vraiment supprimer l'article \"acide\" de cette manipulation?");
    EXPECT_EQ(boxes.messages[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(boxes.messages[1].text,
              wxS("Voulez-vous vraiment supprimer les articles sélectionnés de cette manipulation?"));
    // Burette and acide are gone. The remaining rows keep the descending quantity sort with ties
    // by name, while the copy below keeps the original insertion order.
    EXPECT_EQ(Column(list), (Texts{"Eau", "soude"}));
    EXPECT_EQ(CountSelectedRows(list), 0);
    EXPECT_FALSE(Enabled(dialog.get(), ID_MANIP_REMOVE_ARTICLE));
    ASSERT_EQ(dialog->GetManip().articles.size(), 2u);
    EXPECT_EQ(dialog->GetManip().articles[0]->name, "soude");
    EXPECT_EQ(dialog->GetManip().articles[1]->name, "Eau");
    // A key other than Delete is not consumed.
    EXPECT_FALSE(ListEvent(list, wxEVT_LIST_KEY_DOWN, -1, -1, 'A'));

    // Properties left unchanged, and Delete with nothing selected, change nothing.
    auto fresh = Make(source.get());
    script.Expect(guitest::EditArticle([](CArticleDialog&) {}));
    // Activating a row opens its properties. The answer changes nothing, so the dialog stays
    // unmodified.
    ListEvent(fresh->GetArticleList(), wxEVT_LIST_ITEM_ACTIVATED, 0);
    // Delete with no selection is still consumed but asks no question, so the message count stays
    // at 2.
    EXPECT_TRUE(ListEvent(fresh->GetArticleList(), wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE));
    EXPECT_FALSE(fresh->IsModified());
    EXPECT_EQ(boxes.messages.size(), 2u);
}

TEST_F(ManipDialog, AttachmentsOfOneNameInTwoFoldersOpenTheirOwnPath)
{
    ScratchFolder folder;
    const wxString first = folder.Write("Chimie/TP.pdf", "%PDF");
    const wxString second = folder.Write("Physique/TP.pdf", "%PDF");
    auto source = Titration(first, folder.Write("Chimie/Notes.odt"));
    source->files.Add(second);
    source->files.Add(folder.Write("autre.pdf", "%PDF"));
    auto dialog = Make(source.get());
    wxListCtrl* list = dialog->GetFileList();
    // Two rows share the name TP.pdf and differ only in their folder column.
    EXPECT_EQ(Column(list), (Texts{"autre.pdf", "Notes.odt", "TP.pdf", "TP.pdf"}));
    EXPECT_EQ(Column(list, 1), (Texts{folder.Path(), folder.File("Chimie"), folder.File("Chimie"),
                                      folder.File("Physique")}));
    // Each row has the icon of its type.
    wxListItem item;
    item.SetId(0);
    item.SetMask(wxLIST_MASK_IMAGE);
    list->GetItem(item);
    // An image index of 0 or more means the row was given an icon.
    EXPECT_GE(item.GetImage(), 0);

    // Two other rows removed (one question for both), then each TP.pdf opens its own file.
    Select(list, {0, 1});
    EXPECT_TRUE(Enabled(dialog.get(), ID_MANIP_REMOVE_FILE));
    EXPECT_FALSE(Enabled(dialog.get(), wxID_OPEN));
    Press(dialog.get(), ID_MANIP_REMOVE_FILE);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text,
              wxS("Voulez-vous vraiment supprimer les fichiers sélectionnés de cette manipulation?"));
    EXPECT_EQ(Column(list, 1), (Texts{folder.File("Chimie"), folder.File("Physique")}));
    ASSERT_EQ(dialog->GetManip().files.size(), 2u);
    // The copy keeps the remaining files in their original order.
    EXPECT_EQ(dialog->GetManip().files[0], first);
    EXPECT_EQ(dialog->GetManip().files[1], second);
    // Row 1 is the TP.pdf in Physique and row 0 the one in Chimie. The launch order, second then
    // first, shows each row opens its own path and not the first file with that name.
    ListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, 1);
    Select(list, {0});
    EXPECT_TRUE(Enabled(dialog.get(), wxID_OPEN));
    Press(dialog.get(), wxID_OPEN);
    EXPECT_EQ(launched, (Texts{second, first}));
    EXPECT_EQ(boxes.messages.size(), 1u);

    // A file added through "Ajouter" goes after the others in the copy, even the same path again.
    script.ExpectFile(second);
    Press(dialog.get(), ID_MANIP_ADD_FILE);
    ASSERT_EQ(script.fileDialogs.size(), 1u);
    // The script records each file dialog's title and style as text. Its style asks for an
    // existing file to open.
    EXPECT_EQ(script.fileDialogs[0], wxString::Format("Ajouter||%ld", long(wxFD_OPEN | wxFD_FILE_MUST_EXIST)));
    EXPECT_EQ(dialog->GetManip().files.size(), 3u);
    // Adding a path already present is allowed and makes a third TP.pdf row.
    EXPECT_EQ(Column(list), (Texts{"TP.pdf", "TP.pdf", "TP.pdf"}));
    EXPECT_EQ(dialog->GetFilePath(2), second);
    // A cancelled file dialog adds nothing; opening changes nothing in the procedure.
    script.ExpectFile(wxString());
    Press(dialog.get(), ID_MANIP_ADD_FILE);
    EXPECT_EQ(dialog->GetManip().files.size(), 3u);
    // Adds and removes went to the copy only; the source still has its four files.
    EXPECT_EQ(source->files.size(), 4u);
}

TEST_F(ManipDialog, AFileThatCannotOpenSaysWhyWithTheSystemsText)
{
    ScratchFolder folder;
    const wxString vanished = folder.Write("x.pdf", "%PDF");
    // A Windows-style path is split at its backslashes into name and folder here too.
    auto source = Titration(vanished, wxS("C:\\Documents\\Chimie\\Fiche sécurité.pdf"));
    source->files.Add(folder.Write("installer.sh", "#!/bin/sh\n"));
    auto dialog = Make(source.get());
    wxListCtrl* list = dialog->GetFileList();
    EXPECT_EQ(Column(list), (Texts{wxS("Fiche sécurité.pdf"), "installer.sh", "x.pdf"}));
    EXPECT_EQ(Column(list, 1), (Texts{"C:\\Documents\\Chimie", folder.Path(), folder.Path()}));
    // The file is deleted after the list is filled, so its row stays and opening it now fails.
    wxRemoveFile(vanished);

    // The expected reason is the system's text for "no such file", capitalized. The Windows path
    // does not exist either, so both cases share it.
    wxString reason = wxSysErrorMsgStr(ENOENT);
    reason.MakeCapitalized();
    const struct
    {
        long row;
        wxString name;
    } cases[] = {{2, "x.pdf"}, {0, wxS("Fiche sécurité.pdf")}};
    for (const auto& test : cases)
    {
        boxes.messages.clear();
        ListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, test.row);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text,
                  wxString::Format("Tessaroc ne peut pas ouvrir le fichier %s.\n\n%s", test.name, reason));
        EXPECT_EQ(boxes.messages[0].style, wxOK | wxICON_ERROR);
    }
    // A script asks first; No opens nothing and says nothing more.
    boxes.messages.clear();
    boxes.answers = {wxNO};
    ListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, 1);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text,
              wxS("Le fichier installer.sh peut lancer un programme.\nVoulez-vous vraiment l'ouvrir?"));
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(dialog->IsModified());

    // The one-file question names the file of its first column.
    boxes.messages.clear();
    boxes.answers = {wxNO};
    // Row 2 is x.pdf in the name-sorted list.
    Select(list, {2});
    EXPECT_TRUE(ListEvent(list, wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Voulez-vous vraiment supprimer le fichier \"x.pdf\" de cette manipulation?");
    // No keeps the file in the copy.
    EXPECT_EQ(dialog->GetManip().files.size(), 3u);
}

TEST_F(ManipDialog, EditManipCommitsOnlyAChangeEndedWithOk)
{
    ScratchFolder folder;
    const wxString extra = folder.Write("Protocole.pdf", "%PDF");
    auto manip = Titration();
    // Saved to show that neither Cancel nor an unchanged OK restamps the procedure.
    const wxDateTime past = manip->date;

    // Cancel after adding an article and a file, and editing the recipe: nothing changes.
    script.Expect(guitest::AnswerAs<CManipDialog>([&](CManipDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxS("Propriétés de Titrage"));
        script.Expect(NewArticle("Eau", "100"));
        Press(&dialog, ID_MANIP_ADD_ARTICLE);
        script.ExpectFile(extra);
        Press(&dialog, ID_MANIP_ADD_FILE);
        dialog.GetRecipeText()->SetValue("autre");
        EXPECT_EQ(dialog.GetManip().articles.size(), 3u);
        return wxID_CANCEL;
    }));
    EXPECT_FALSE(EditManip(nullptr, *manip));
    EXPECT_EQ(manip->articles.size(), 2u);
    EXPECT_EQ(manip->files.size(), 2u);
    EXPECT_EQ(manip->recipe, wxS("Remplir la burette.\nTitrer jusqu'au virage."));
    EXPECT_EQ(manip->date, past);

    // OK without a change: nothing either.
    script.Expect(guitest::AnswerAs<CManipDialog>([](CManipDialog& dialog) { return dialog.ApplyValues() ? wxID_OK : wxID_CANCEL; }));
    EXPECT_FALSE(EditManip(nullptr, *manip));
    EXPECT_EQ(manip->date, past);

    // OK after a change: the copy comes back whole, stamped today by the current user.
    script.Expect(guitest::AnswerAs<CManipDialog>([&](CManipDialog& dialog) {
        script.ExpectFile(extra);
        Press(&dialog, ID_MANIP_ADD_FILE);
        dialog.GetNameText()->SetValue("Titrage acide-base");
        return dialog.ApplyValues() ? wxID_OK : wxID_CANCEL;
    }));
    // Kept to show that after the commit the procedure holds the copy's article objects, not its
    // old ones.
    const CArticle* before = manip->articles[0];
    EXPECT_TRUE(EditManip(nullptr, *manip));
    EXPECT_EQ(manip->name, "Titrage acide-base");
    ASSERT_EQ(manip->files.size(), 3u);
    EXPECT_EQ(manip->files[2], extra);
    ASSERT_EQ(manip->articles.size(), 2u);
    EXPECT_NE(manip->articles[0], before);
    EXPECT_EQ(manip->date, wxDateTime::Today());
    EXPECT_EQ(manip->userName, "Administrateur");
}
