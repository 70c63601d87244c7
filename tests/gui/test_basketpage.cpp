// The basket page driven by synthetic events: its dialogs answered by a modal hook, its file dialogs and
// questions through their seams; the order form written for real from the template beside the program.
#include <gtest/gtest.h>

#include "../model/filebytes.h"
#include "dialogscript.h"
#include "guitest.h"
#include "pagetest.h"
#include "model/dates.h"
#include "model/document.h"
#include "model/numbers.h"
#include "model/texts.h"
#include "platform/gui/gtkstyle.h"
#include "platform/gui/windowtext.h"
#include "stock/articledialog.h"
#include "stock/articlelistctrl.h"
#include "stock/articlepanel.h"
#include "stock/basketchildview.h"
#include "ui/ids.h"
#include "ui/schooldialog.h"
#include "ui/statictext.h"

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <vector>

// Declared at global scope, the namespace of wxString, where googletest's printer lookup finds it.
// Failure messages then show wxString values as quoted UTF-8.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
using CDialogScript = guitest::CPageDialogScript;
using guitest::CMessageBoxAnswerer;
using guitest::EditArticle;
using guitest::SpinTo;

// The refusal every guarded command is expected to show when the access level is too low.
const wxString k_refusal = wxS("Vous ne disposez pas du niveau d'accès requis pour utiliser cette fonctionnalité. "
                               "Veuillez contacter un administrateur du logiciel Tessaroc.");
// The style the tests expect in each recorded save dialog: save, with a prompt before overwriting.
const long k_saveStyle = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

// Expected amounts are built with the same formatter the page uses, so the checks do not depend on
// how prices are written.
wxString Money(double value)
{
    return PriceToString(true, value);
}

// Members are built in declaration order, so files is constructed after the script it takes by
// reference and destroyed before it. boxes answers each message box with yes or OK unless answers
// are queued, and records every message.
class BasketPage : public guitest::CArticlePageTest<CBasketChildView>
{
protected:
    void SetUp() override
    {
        CArticlePageTest::SetUp();
        // The school filled in the maker's address: its forms say where they go.
        g_document.providers[0]->address = "12 avenue des Sciences\n69100 Villeurbanne";
        // CreateTempFileName creates a uniquely named file. Removing it and making a directory of
        // the same name gives each test a fresh folder.
        folder = wxFileName::CreateTempFileName("tessaroc-basket");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxMkdir(folder));
    }

    void TearDown() override
    {
        // Fails if the script still holds expected dialogs that no command opened.
        EXPECT_TRUE(script.Done()) << "a dialog expected was not shown";
        CArticlePageTest::TearDown();
        // Recursive, so the files written by export and order form tests go with the folder.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    // Appends to the global document's basket and recomputes its total. The page's list does not
    // show the article until Refill, and the basket owns the returned pointer.
    static CArticle* AddBasket(const wxString& name, int count, double price, const wxString& reference = "R1",
                               const wxString& provider = "Valdric")
    {
        auto* article = new CArticle;
        article->name = name;
        article->count = count;
        article->price = price;
        article->reference = reference;
        article->provider = provider;
        g_document.basket.Add(article);
        g_document.UpdateBasketTotal();
        return article;
    }

    // Collects every column of a row, so a test can compare the whole row at once.
    std::vector<wxString> Row(long row) const
    {
        std::vector<wxString> cells;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            cells.push_back(list->GetCellText(row, column));
        return cells;
    }

    wxString PanelValue(int value) const { return page->GetPanel()->GetValueText(value); }

    wxString folder;
    CDialogScript script;
    guitest::CFileDialogScope files{script};
    CMessageBoxAnswerer boxes{guitest::YES_OR_OK};
};

// The school dialog answered as the user would: its fields typed, then its OK button pressed.
CDialogScript::Answer FillSchool(const wxString& name)
{
    // name is captured by value because the answer runs later, when the dialog opens. Any other
    // dialog fails the test and is cancelled.
    return [name](wxDialog* dialog) -> int {
        auto* school = dynamic_cast<CSchoolDialog*>(dialog);
        if (!school)
        {
            ADD_FAILURE() << "not the school dialog";
            return wxID_CANCEL;
        }
        EXPECT_EQ(school->GetTitle(), "Etablissement");
        school->GetNameText()->SetValue(name);
        // The OK button is pressed as a user would, and wxID_OK is returned as the modal result.
        guitest::ClickButton(school, wxID_OK);
        return wxID_OK;
    };
}
}

TEST_F(BasketPage, CommandStateAndStatusFollowTheBasket)
{
    const struct
    {
        int articles;
        std::vector<long> selected;
        wxString status;
    } cases[] = {
        {0, {}, wxS("0 articles. Montant total: ") + Money(0)},
        {1, {}, wxS("1 article. Montant total: ") + Money(3)},
        {1, {0}, wxS("1 article. Montant total: ") + Money(3)},
        {3, {0, 2}, wxS("3 articles. Montant total: ") + Money(9)},
    };
    for (const auto& test : cases)
    {
        // SCOPED_TRACE takes a char pointer, hence the UTF-8 conversion.
        SCOPED_TRACE(test.status.utf8_str().data());
        // Each case starts from an empty document, so articles do not carry over between rows.
        ResetDocument();
        for (int i = 0; i < test.articles; ++i)
            AddBasket(wxString::Format("Article %d", i), 2, 1.5);
        Refill();
        for (long row : test.selected)
            Select({row});
        const CCommandState state = page->GetCommandState();
        EXPECT_EQ(state.status, test.status);
        // Export and order form need at least one article, removal needs a selection, and the
        // other commands stay off on the basket page.
        EXPECT_EQ(state.exportFile, test.articles > 0);
        EXPECT_EQ(state.orderForm, test.articles > 0);
        EXPECT_EQ(state.remove, !test.selected.empty());
        EXPECT_FALSE(state.import || state.add || state.print || state.view || state.addToBasket ||
                     state.labelFormat || state.customLabel || state.safetySheet || state.search);
    }

    // Eight columns; rows keep the list's own text colour.
    ResetDocument();
    CArticle* article = AddBasket(wxS("Bécher 250 ml"), 2, 1.5, "B250");
    Refill();
    Select({0});
    // The eight cells are name, count, provider, reference, unit price, total (2 × 1.5 = 3), date,
    // and a last cell expected to read Administrateur.
    EXPECT_EQ(Row(0), (std::vector<wxString>{wxS("Bécher 250 ml"), "2", "Valdric", "B250", Money(1.5), Money(3),
                                             DateToString(article->date), "Administrateur"}));
    EXPECT_FALSE(list->GetRowAttr(0)->HasTextColour());
    EXPECT_EQ(PanelValue(PANEL_VALUE_TOTAL), Money(3));
    // The basket panel shows no threshold value.
    EXPECT_FALSE(page->GetPanel()->HasValue(PANEL_VALUE_THRESHOLD));
}

TEST_F(BasketPage, PropertiesChangeTheRowTheTotalAndTheStockProduct)
{
    CArticle* stock = new CArticle;
    stock->name = wxS("Bécher 250 ml");
    stock->provider = "Valdric";
    stock->reference = "B250";
    stock->price = 3;
    stock->count = 10;
    stock->threshold = 4;
    stock->comment = "fragile";
    const wxDateTime past(1, wxDateTime::Jan, 2020);
    stock->date = past;
    g_document.stock.Add(stock);
    // Differs from the stock article only in letter case of the name and reference. The later
    // steps expect it to be treated as the same product.
    CArticle* article = AddBasket(wxS("bécher 250 ML"), 2, 3, "b250");
    AddBasket("Pipette", 1, 4);
    Refill();
    const long row = list->FindRow(article);
    Select({row});
    // 2 × 3 + 1 × 4 = 10.
    ASSERT_EQ(page->GetCommandState().status, wxS("2 articles. Montant total: ") + Money(10));

    // OK without a change, and cancel after one, change nothing.
    script.Expect(EditArticle([](CArticleDialog& dialog) {
        EXPECT_EQ(dialog.GetMode(), ARTICLE_DIALOG_BASKET);
        EXPECT_EQ(dialog.GetTitle(), wxS("Propriétés de bécher 250 ML"));
    }));
    // Activating a row opens the properties dialog in basket mode; the script answers it.
    ListEvent(wxEVT_LIST_ITEM_ACTIVATED, row);
    // The count is spun to 9 and then cancelled, so the article keeps a count of 2.
    script.Expect(EditArticle([](CArticleDialog& dialog) { SpinTo(dialog.GetCountSpin(), 9); }, wxID_CANCEL));
    ListEvent(wxEVT_LIST_ITEM_ACTIVATED, row);
    EXPECT_FALSE(g_document.modified);
    EXPECT_EQ(article->count, 2);

    // Count 2 -> 5 at 3: the row shows 15, the total rises by 9; the stock keeps its article.
    script.Expect(EditArticle([](CArticleDialog& dialog) { SpinTo(dialog.GetCountSpin(), 5); }));
    // 5 × 3 = 15 for the row. The status rises to 15 + 4 = 19. A count change leaves the stock
    // article and g_stockChanged as they were.
    ListEvent(wxEVT_LIST_ITEM_ACTIVATED, row);
    EXPECT_EQ(list->GetCellText(row, 1), "5");
    EXPECT_EQ(list->GetCellText(row, 5), Money(15));
    EXPECT_EQ(PanelValue(PANEL_VALUE_TOTAL), Money(15));
    EXPECT_EQ(page->GetCommandState().status, wxS("2 articles. Montant total: ") + Money(19));
    EXPECT_TRUE(g_document.modified);
    EXPECT_FALSE(g_stockChanged);
    EXPECT_EQ(stock->reference, "B250");
    EXPECT_EQ(stock->date, past);

    // A new reference reaches the stock article that was the same product; it keeps its own values.
    script.Expect(EditArticle([](CArticleDialog& dialog) { dialog.GetReferenceText()->SetValue("B251"); }));
    // Only a reference change reaches the stock. It takes the basket article's reference and name
    // and gets a new date, while keeping its count, threshold and comment.
    ListEvent(wxEVT_LIST_ITEM_ACTIVATED, row);
    EXPECT_EQ(article->reference, "B251");
    EXPECT_EQ(stock->reference, "B251");
    EXPECT_EQ(stock->name, wxS("bécher 250 ML"));
    EXPECT_EQ(stock->count, 10);
    EXPECT_EQ(stock->threshold, 4);
    EXPECT_EQ(stock->comment, "fragile");
    EXPECT_NE(stock->date, past);
    EXPECT_TRUE(g_stockChanged);
    EXPECT_EQ(list->GetCellText(row, 3), "B251");
}

TEST_F(BasketPage, RemoveAsksThenTakesTheArticlesOutOfTheBasket)
{
    for (const char* name : {"Acide", "Balance", "Cuve", "Dewar"})
        AddBasket(name, 1, 2);
    // A stock copy of the first article, so the test can show that removal from the basket leaves
    // the stock alone.
    g_document.stock.Add(new CArticle(*g_document.basket[0]));
    Refill();

    // With no selection, removal asks nothing and removes nothing.
    Command(wxID_REMOVE);
    EXPECT_TRUE(boxes.messages.empty());

    Select({1});
    // Answering no keeps all four articles and leaves the document unmodified.
    boxes.answers.push_back(wxNO);
    Command(wxID_REMOVE);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, wxS("Voulez-vous vraiment supprimer l'article \"Balance\" du panier?"));
    EXPECT_EQ(boxes.messages[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(g_document.basket.size(), 4u);
    EXPECT_FALSE(g_document.modified);

    // Row 1 is deselected first, so only Acide, Cuve and Dewar are removed and Balance stays.
    list->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    Select({0, 2, 3});
    // The Delete key is handled like the remove command; several rows get the plural question.
    EXPECT_TRUE(ListEvent(wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE));
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1].text, wxS("Voulez-vous vraiment supprimer les articles sélectionnés du panier?"));
    EXPECT_EQ(Names(), (std::vector<wxString>{"Balance"}));
    ASSERT_EQ(g_document.basket.size(), 1u);
    // Only Balance remains, at 1 × 2.
    EXPECT_DOUBLE_EQ(g_document.basketTotal, 2);
    EXPECT_EQ(page->GetCommandState().status, wxS("1 article. Montant total: ") + Money(2));
    EXPECT_TRUE(g_document.modified);
    EXPECT_EQ(g_document.stock.size(), 1u);
    // The removed rows were the selection, so the panel shows no name.
    EXPECT_EQ(PanelValue(PANEL_VALUE_NAME), "");
    // Keys other than Delete are left unhandled.
    EXPECT_FALSE(ListEvent(wxEVT_LIST_KEY_DOWN, -1, -1, 'A'));
}

TEST_F(BasketPage, TotalsSortTwiceDescendingWithTiesInNameOrder)
{
    // Totals are d 9, b 6, c 1 and a 6.00000002. a and b are expected to count as equal, so name
    // order puts a before b in both directions.
    AddBasket("d", 3, 3);
    AddBasket("b", 1, 6);
    AddBasket("c", 1, 1);
    AddBasket("a", 2, 3 + 1e-8);
    Refill();
    EXPECT_EQ(Names(), (std::vector<wxString>{"a", "b", "c", "d"}));
    // The first click on the total column sorts ascending.
    ListEvent(wxEVT_LIST_COL_CLICK, -1, 5);
    EXPECT_EQ(Names(), (std::vector<wxString>{"c", "a", "b", "d"}));
    // The second click reverses the order but keeps a before b.
    ListEvent(wxEVT_LIST_COL_CLICK, -1, 5);
    EXPECT_EQ(Names(), (std::vector<wxString>{"d", "a", "b", "c"}));
    EXPECT_EQ(list->GetSortIndicator(), 5);
    EXPECT_FALSE(list->IsAscendingSortIndicator());
    // Counts are b 1, c 1, a 2, d 3, with the tie between b and c decided by name.
    ListEvent(wxEVT_LIST_COL_CLICK, -1, 1);
    EXPECT_EQ(Names(), (std::vector<wxString>{"b", "c", "a", "d"}));
    EXPECT_EQ(page->GetSortColumn(), 1);
}

// The basket's list shares the stock's cells: a name of one line of twenty million characters shows what
// its column can hold, and the article keeps every character.
TEST_F(BasketPage, ALongNameShowsItsStartAndStaysWhole)
{
    // 20,000,006 characters on a single line.
    const wxString name = wxS("Acide ") + wxString(wxUniChar('x'), 20000000);
    CArticle* article = AddBasket(name, 2, 3);
    AddBasket("Bec", 1, 1);
    Refill();
    // The cell text is read only after the list is on screen and updated.
    ASSERT_TRUE(guitest::WaitFor([this] { return list->IsShownOnScreen(); }));
    list->Update();
    const wxString cell = list->GetCellText(0, BASKET_COLUMN_NAME);
    // The cell holds as many characters as the column width allows, plus one for the ellipsis.
    EXPECT_EQ(cell.length(), CharactersInWidth(list->GetColumnWidth(BASKET_COLUMN_NAME)) + 1);
    EXPECT_TRUE(cell.EndsWith(wxS("…")) && name.StartsWith(cell.Left(cell.length() - 1)));
    EXPECT_EQ(list->GetCellText(1, BASKET_COLUMN_NAME), "Bec");
    // The shortening is in the list only; the article's name is unchanged.
    EXPECT_EQ(article->name, name);
}

TEST_F(BasketPage, LevelsAreCheckedBeforeAnyQuestionOrDialog)
{
    AddBasket("Acide", 1, 2);
    Refill();
    Select({0});
    // At level 0, removal, the Delete key, activation and export are each refused. At level 1 the
    // order form is still refused.
    SetCurrentLevel(0);
    Command(wxID_REMOVE);
    ListEvent(wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE);
    ListEvent(wxEVT_LIST_ITEM_ACTIVATED, 0);
    Command(ID_EXPORT);
    SetCurrentLevel(1);
    Command(ID_ORDER_FORM);
    ASSERT_EQ(boxes.messages.size(), 5u);
    for (const auto& message : boxes.messages)
    {
        EXPECT_EQ(message.text, k_refusal);
        EXPECT_EQ(message.style, wxOK | wxICON_ERROR);
    }
    // No dialog and no file dialog opened, so each refusal came before any question.
    EXPECT_TRUE(script.titles.empty());
    EXPECT_TRUE(script.fileDialogs.empty());
    EXPECT_EQ(g_document.basket.size(), 1u);
}

TEST_F(BasketPage, ExportWritesTheBasketWhereTheUserChose)
{
    AddBasket(wxS("Bécher"), 2, 1.5);
    Refill();
    // The path the scripted save dialog returns.
    script.ExpectFile(folder + "/Panier.csv");
    Command(ID_EXPORT);
    ASSERT_EQ(script.fileDialogs.size(), 1u);
    // Recorded as title, default file name and style, separated by bars.
    EXPECT_EQ(script.fileDialogs[0], wxString::Format("Exporter|Panier.csv|%ld", k_saveStyle));
    EXPECT_TRUE(wxFileExists(folder + "/Panier.csv"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(BasketPage, OrderFormAsksForTheSchoolWritesTheFileAndEmptiesTheBasket)
{
    AddBasket(wxS("Acide sulfurique H₂SO₄"), 2, 12.5);
    AddBasket(wxS("α-naphtol"), 1, 3.2, "N1", "Chimie Plus");
    // The second article's provider gets an address. The first provider's address comes from
    // SetUp.
    auto* chimie = new CProvider;
    chimie->name = "Chimie Plus";
    chimie->address = "3 rue Lavoisier\n75005 Paris";
    g_document.providers.Add(chimie);
    Refill();
    const wxString path = folder + "/Bon de commande.pdf";

    // Yes to prefilling the school, then yes to emptying the basket.
    boxes.answers = {wxYES, wxYES};
    script.Expect(FillSchool(wxS("Lycée Marie Curie")));
    script.ExpectFile(path);
    Command(ID_ORDER_FORM);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0].text, wxS("Souhaitez-vous pré-remplir le bon de commande avec les coordonnées de "
                                          "votre établissement?"));
    EXPECT_EQ(boxes.messages[0].style, wxYES_NO | wxICON_QUESTION);
    // The prefill question is parented to the frame, while the emptying question is parented to
    // the page.
    EXPECT_EQ(boxes.messages[0].parent, frame);
    EXPECT_EQ(script.fileDialogs,
              (std::vector<wxString>{wxString::Format("Enregistrer un bon de commande|Bon de commande.pdf|%ld",
                                                      k_saveStyle)}));
    EXPECT_EQ(boxes.messages[1].text, wxS("Votre bon de commande a été enregistré. Voulez-vous vider votre panier?"));
    EXPECT_EQ(boxes.messages[1].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(boxes.messages[1].parent, page);
    EXPECT_EQ(g_document.school.name, wxS("Lycée Marie Curie"));
    // The written file is a PDF, checked by its opening bytes.
    EXPECT_EQ(ReadFileBytes(path).substr(0, 5), "%PDF-");

    EXPECT_TRUE(g_document.basket.empty());
    EXPECT_EQ(g_document.basketTotal, 0);
    EXPECT_TRUE(g_document.modified);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(page->GetCommandState().orderForm);
    EXPECT_EQ(page->GetCommandState().status, wxS("0 articles. Montant total: ") + Money(0));
}

TEST_F(BasketPage, OrderFormThatIsNotWrittenKeepsTheBasket)
{
    // With the school already named, the prefill question is not asked.
    g_document.school.name = wxS("Lycée Marie Curie");
    AddBasket("Acide", 2, 12.5);
    Refill();

    // A folder that does not exist: the message names the file, the basket is not offered for emptying.
    script.ExpectFile(folder + "/absent/Bon.pdf");
    // The error names only the file, followed by the system's text for a missing path. No emptying
    // question follows.
    Command(ID_ORDER_FORM);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Tessaroc ne peut pas enregistrer le bon de commande Bon.pdf.\n\n" +
                                          SystemErrorText(ENOENT));
    EXPECT_EQ(boxes.messages[0].style, wxOK | wxICON_ERROR);

    // The save dialog cancelled: nothing at all; "Non" to emptying keeps the basket.
    script.ExpectFile(wxString());
    Command(ID_ORDER_FORM);
    // The cancelled dialog added no message; one no is queued for the emptying question after the
    // next save.
    boxes.answers = {wxNO};
    script.ExpectFile(folder + "/Bon.pdf");
    Command(ID_ORDER_FORM);
    // One new message: the emptying question, answered no.
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(wxFileExists(folder + "/Bon.pdf"));
    EXPECT_EQ(g_document.basket.size(), 1u);
    EXPECT_FALSE(g_document.modified);
    EXPECT_EQ(list->GetItemCount(), 1);

    // No to the school question goes on to the save dialog with the school left empty.
    g_document.school.name.clear();
    // The single no goes to the prefill question, and the empty path then cancels the save.
    boxes.answers = {wxNO};
    script.ExpectFile(wxString());
    Command(ID_ORDER_FORM);
    ASSERT_EQ(boxes.messages.size(), 3u);
    // No school dialog was shown.
    EXPECT_TRUE(script.titles.empty());
}

// A form whose provider has no address (no record, or an empty address) is announced before the save
// dialog: "Non" stops there and keeps the basket, "Oui" goes on to write the form.
TEST_F(BasketPage, OrderFormForAProviderWithoutAddressAsksFirst)
{
    g_document.school.name = wxS("Lycée Marie Curie");
    // This provider has no record in the document, so there is no address.
    AddBasket("Acide", 2, 12.5, "R1", "Chimie Plus");
    Refill();
    const wxString question = wxS("Le fournisseur Chimie Plus n'a pas d'adresse. Voulez-vous quand même "
                                  "enregistrer le bon de commande?");
    boxes.answers = {wxNO};
    Command(ID_ORDER_FORM);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, question);
    EXPECT_EQ(boxes.messages[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_TRUE(script.fileDialogs.empty());
    EXPECT_EQ(g_document.basket.size(), 1u);

    // Yes to the address question and no to emptying, so the file is written and the basket is
    // kept.
    boxes.answers = {wxYES, wxNO};
    script.ExpectFile(folder + "/Bon.pdf");
    Command(ID_ORDER_FORM);
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[1].text, question);
    EXPECT_TRUE(wxFileExists(folder + "/Bon.pdf"));
    EXPECT_EQ(g_document.basket.size(), 1u);
}

// A stock import deletes the stock's articles only: the basket's rows keep their articles and the total;
// only emptying the basket drops them.
TEST_F(BasketPage, ImportingAStockLeavesTheBasketRows)
{
    AddBasket("Balance", 1, 250);
    const CArticle* acid = AddBasket("Acide", 2, 12.5);
    Refill();
    Select({0});
    // A stock file with a single article, imported over the current stock.
    const CsvFile csv("Nom;Quantit\xe9\r\nZinc;4\r\n");
    ASSERT_TRUE(g_document.ImportStock(csv.Path()));
    // The basket's rows and selection still point at the same article.
    EXPECT_EQ(list->GetArticle(0), acid);
    EXPECT_EQ(Row(0)[0], "Acide");
    EXPECT_EQ(list->GetSingleSelectedArticle(), acid);

    // Emptying the basket is expected to blank the first name cell without a Refill.
    g_document.ClearBasket();
    EXPECT_EQ(Row(0)[0], "");
}

TEST_F(BasketPage, StaleFlagRefillsWhenShownAndThePageIsPictured)
{
    AddBasket("Acide chlorhydrique", 2, 12.5, "AC-12");
    Refill();
    AddBasket(wxS("Bécher 250 ml"), 10, 3.2, "B250");
    AddBasket("Balance", 1, 250, "BAL", "Chimie Plus");
    page->Hide();
    // Showing the page again does not refill the list while g_basketChanged is false.
    page->Show();
    EXPECT_EQ(Names(), (std::vector<wxString>{"Acide chlorhydrique"}));
    // With the flag set, the next show refills the list in name order and clears the flag.
    g_basketChanged = true;
    page->Hide();
    page->Show();
    EXPECT_EQ(Names(), (std::vector<wxString>{"Acide chlorhydrique", "Balance", wxS("Bécher 250 ml")}));
    EXPECT_FALSE(g_basketChanged);

    // Set TESSAROC_SHOTS to a folder to keep a picture of the page.
    Select({2});
    // Pictures are taken only when the variable names a folder.
    if (const char* shots = std::getenv("TESSAROC_SHOTS"))
    {
        // A condition that never holds makes WaitFor wait out its limit of 300, giving the page
        // time to paint before the grab.
        guitest::WaitFor([] { return false; }, 300);
        guitest::GrabWindow(page).SaveFile(wxString(shots) + "/basketpage.png", wxBITMAP_TYPE_PNG);
    }
}
