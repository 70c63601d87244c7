// The article dialog in its three modes and the quantity dialog, driven without a modal loop.
#include <gtest/gtest.h>

#include "guitest.h"
#include "model/dates.h"
#include "model/document.h"
#include "model/numbers.h"
#include "platform/gui/gtkstyle.h"
#include "stock/articledialog.h"
#include "stock/quantitydialog.h"
#include "stock/stocklogic.h"
#include "ui/doubletextctrl.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

// Readable failures: wxString printed as text.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
class ArticleDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallGtkStyle();
        g_document.Clear();
        g_document.AddDefaultUser();
        g_document.AddDefaultProvider();
        g_document.rooms.Add("Salle 12");
    }
    void TearDown() override { g_document.Clear(); }

    static std::unique_ptr<CArticleDialog> Make(int mode)
    {
        return std::make_unique<CArticleDialog>(nullptr, "Article", mode);
    }

    // Clicks "OK" on the dialog shown modeless: true when the dialog closed.
    static bool PressOk(wxDialog* dialog)
    {
        EXPECT_TRUE(guitest::ShowAndWait(dialog));
        guitest::ClickButton(dialog, wxID_OK);
        guitest::Flush();
        return !dialog->IsShown();
    }

    static CArticle FullArticle()
    {
        CArticle article;
        article.name = wxS("Bécher 250 ml");
        article.count = 12;
        article.threshold = 3;
        article.provider = "Valdric";
        article.reference = "B250";
        article.price = 3.2;
        article.total = 38.4;
        article.type = wxS("Matériel");
        article.location = "Salle 12";
        article.comment = "Fragile\nrangé en haut";
        article.quantity = 2.5;
        article.unit = "ml";
        article.recipient = "Professeur";
        article.date = wxDateTime(14, wxDateTime::Dec, 2026);
        article.userName = "Claire";
        return article;
    }
};

// The controls a mode has: true where the getter must give one.
struct ModeControls
{
    int mode;
    bool nameText, nameCombo, count, threshold, provider, reference, price, total, type, location, comment, date,
        user, quantity, unit, recipient;
};

const ModeControls k_modes[] = {
    {ARTICLE_DIALOG_STOCK, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0},
    {ARTICLE_DIALOG_BASKET, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0},
    {ARTICLE_DIALOG_PROCEDURE, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1},
};
}

TEST_F(ArticleDialog, EachModeHasItsControlsAndANewArticleFill)
{
    for (const ModeControls& m : k_modes)
    {
        auto dialog = Make(m.mode);
        SCOPED_TRACE(m.mode);
        EXPECT_EQ(dialog->GetNameText() != nullptr, m.nameText);
        EXPECT_EQ(dialog->GetNameCombo() != nullptr, m.nameCombo);
        EXPECT_EQ(dialog->GetCountSpin() != nullptr, m.count);
        EXPECT_EQ(dialog->GetThresholdSpin() != nullptr, m.threshold);
        EXPECT_EQ(dialog->GetProviderCombo() != nullptr, m.provider);
        EXPECT_EQ(dialog->GetReferenceText() != nullptr, m.reference);
        EXPECT_EQ(dialog->GetPriceText() != nullptr, m.price);
        EXPECT_EQ(dialog->GetTotalText() != nullptr, m.total);
        EXPECT_EQ(dialog->GetTypeCombo() != nullptr, m.type);
        EXPECT_EQ(dialog->GetLocationCombo() != nullptr, m.location);
        EXPECT_EQ(dialog->GetCommentText() != nullptr, m.comment);
        EXPECT_EQ(dialog->GetDateText() != nullptr, m.date);
        EXPECT_EQ(dialog->GetUserText() != nullptr, m.user);
        EXPECT_EQ(dialog->GetQuantityText() != nullptr, m.quantity);
        EXPECT_EQ(dialog->GetUnitCombo() != nullptr, m.unit);
        EXPECT_EQ(dialog->GetRecipientCombo() != nullptr, m.recipient);
        EXPECT_FALSE(dialog->IsModified());

        wxWindow* ok = dialog->FindWindow(wxID_OK);
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->GetLabel(), "OK");
        EXPECT_EQ(dialog->GetClientSize(), dialog->ConvertDialogToPixels(wxSize(258, 294)));
    }

    // The stock page's "Nouvel article".
    auto dialog = Make(ARTICLE_DIALOG_STOCK);
    EXPECT_EQ(dialog->GetNameText()->GetValue(), "Nouvel article");
    EXPECT_EQ(dialog->GetCountSpin()->GetValue(), 0);
    EXPECT_EQ(dialog->GetThresholdSpin()->GetValue(), 0);
    EXPECT_EQ(dialog->GetPriceText()->GetValue(), PriceToString(false, 0));
    EXPECT_TRUE(dialog->GetProviderCombo()->GetValue().empty());
    EXPECT_TRUE(dialog->GetCommentText()->GetValue().empty());
    EXPECT_EQ(dialog->GetDateText()->GetLabel(), DateToString(wxDateTime::Today()));
    EXPECT_EQ(dialog->GetUserText()->GetLabel(), "Administrateur");
    EXPECT_EQ(dialog->GetProviderCombo()->GetCount(), 1u);
    EXPECT_EQ(dialog->GetLocationCombo()->GetString(0), "Salle 12");
    EXPECT_EQ(dialog->GetCountSpin()->GetMin(), 0);
    EXPECT_EQ(dialog->GetCountSpin()->GetMax(), INT_MAX);
    EXPECT_EQ(Make(ARTICLE_DIALOG_BASKET)->GetCountSpin()->GetMin(), 1);

    auto procedure = Make(ARTICLE_DIALOG_PROCEDURE);
    ASSERT_EQ(procedure->GetUnitCombo()->GetCount(), 11u);
    EXPECT_EQ(procedure->GetUnitCombo()->GetString(0), "mg");
    EXPECT_EQ(procedure->GetUnitCombo()->GetString(10), "m");
    EXPECT_EQ(procedure->GetRecipientCombo()->GetString(0), wxS("Elève"));
}

TEST_F(ArticleDialog, FillRaisesNoChangeAndGivesTheValuesBack)
{
    const CArticle source = FullArticle();
    for (const ModeControls& m : k_modes)
    {
        SCOPED_TRACE(m.mode);
        auto dialog = Make(m.mode);
        int changes = 0;
        auto count = [&changes](wxCommandEvent& event) {
            ++changes;
            event.Skip();
        };
        dialog->Bind(wxEVT_TEXT, count);
        dialog->Bind(wxEVT_SPINCTRL, count);
        dialog->SetArticle(source);
        guitest::Flush();
        EXPECT_FALSE(dialog->IsModified());
        EXPECT_EQ(changes, 0);

        CArticle back;
        back.date = wxDateTime();
        back.userName.clear();
        dialog->GetArticle(back);
        EXPECT_EQ(back.name, source.name);
        EXPECT_EQ(back.type, m.type ? source.type : wxString());
        EXPECT_EQ(back.count, m.count ? source.count : 0);
        EXPECT_EQ(back.threshold, m.threshold ? source.threshold : 0);
        EXPECT_EQ(back.provider, m.provider ? source.provider : wxString());
        EXPECT_DOUBLE_EQ(back.price, m.price ? source.price : 0);
        EXPECT_EQ(back.comment, m.comment ? source.comment : wxString());
        EXPECT_DOUBLE_EQ(back.quantity, m.quantity ? source.quantity : 0);
        EXPECT_EQ(back.unit, m.unit ? source.unit : wxString());
        EXPECT_EQ(back.recipient, m.recipient ? source.recipient : wxString());
        // Neither the date, the user nor the total go back: the callers stamp the article.
        EXPECT_FALSE(back.date.IsValid());
        EXPECT_TRUE(back.userName.empty());
        EXPECT_DOUBLE_EQ(back.total, 0);
        if (m.date)
        {
            EXPECT_EQ(dialog->GetDateText()->GetLabel(), DateToString(source.date));
        }
        if (m.total)
        {
            EXPECT_EQ(dialog->GetTotalText()->GetLabel(), PriceToString(true, 38.4));
        }
    }
}

TEST_F(ArticleDialog, EveryEditSetsModified)
{
    auto dialog = Make(ARTICLE_DIALOG_STOCK);
    dialog->SetArticle(FullArticle());
    dialog->GetCommentText()->SetValue("autre");
    EXPECT_TRUE(dialog->IsModified());

    dialog->SetArticle(FullArticle());
    EXPECT_FALSE(dialog->IsModified());
    guitest::SpinTo(dialog->GetThresholdSpin(), 4);
    EXPECT_TRUE(dialog->IsModified());

    dialog->SetArticle(FullArticle());
    dialog->GetTypeCombo()->SetValue("Consommable");
    EXPECT_TRUE(dialog->IsModified());
}

TEST_F(ArticleDialog, BasketTotalFollowsCountAndPrice)
{
    auto dialog = Make(ARTICLE_DIALOG_BASKET);
    dialog->SetArticle(FullArticle());
    guitest::SpinTo(dialog->GetCountSpin(), 3);
    dialog->GetPriceText()->SetValue("2,5");
    EXPECT_EQ(dialog->GetTotalText()->GetLabel(), PriceToString(true, 7.5));
    guitest::SpinTo(dialog->GetCountSpin(), 4);
    EXPECT_EQ(dialog->GetTotalText()->GetLabel(), PriceToString(true, 10));
    dialog->GetPriceText()->SetValue("");
    EXPECT_EQ(dialog->GetTotalText()->GetLabel(), PriceToString(true, 0));
}

TEST_F(ArticleDialog, ProcedureNameTakesTheTypeOfTheStockArticle)
{
    auto* acid = new CArticle;
    acid->name = "Acide chlorhydrique";
    acid->type = "Consommable";
    g_document.stock.Add(acid);

    auto dialog = Make(ARTICLE_DIALOG_PROCEDURE);
    ASSERT_EQ(dialog->GetNameCombo()->GetCount(), 1u);
    dialog->GetTypeCombo()->ChangeValue(wxS("Matériel"));
    dialog->GetNameCombo()->SetValue("ACIDE CHLORHYDRIQUE");
    EXPECT_EQ(dialog->GetTypeCombo()->GetValue(), "Consommable");
    EXPECT_TRUE(dialog->IsModified());

    dialog->GetTypeCombo()->ChangeValue(wxS("Matériel"));
    dialog->GetNameCombo()->SetValue("Eau distillée");
    EXPECT_EQ(dialog->GetTypeCombo()->GetValue(), wxS("Matériel"));
}

TEST_F(ArticleDialog, OkWithAnEmptyNameWarnsAndKeepsTheDialog)
{
    for (int mode : {ARTICLE_DIALOG_STOCK, ARTICLE_DIALOG_PROCEDURE})
    {
        SCOPED_TRACE(mode);
        auto dialog = Make(mode);
        wxTextEntry* name = dialog->GetNameText() ? static_cast<wxTextEntry*>(dialog->GetNameText())
                                                  : dialog->GetNameCombo();
        name->SetValue("");
        guitest::CMessageBoxAnswerer boxes;

        EXPECT_FALSE(PressOk(dialog.get()));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, "Veuillez entrer un nom pour cet article.");
        EXPECT_EQ(boxes.messages[0].style, wxOK | wxICON_EXCLAMATION);
        EXPECT_EQ(boxes.messages[0].parent, dialog.get());

        // Spaces are a name.
        name->SetValue("  ");
        EXPECT_TRUE(PressOk(dialog.get()));
        EXPECT_EQ(boxes.messages.size(), 1u);
    }
}

TEST_F(ArticleDialog, QuantityDialogShowsTheNameAndStartsAtOne)
{
    CQuantityDialog dialog(nullptr);
    dialog.SetArticleName(wxS("Bécher & entonnoir"));
    EXPECT_EQ(dialog.GetArticleName(), wxS("Bécher & entonnoir"));
    EXPECT_EQ(dialog.GetTitle(), "Ajouter au panier");
    EXPECT_EQ(dialog.GetQuantity(), 1);
    EXPECT_EQ(dialog.GetQuantitySpin()->GetMin(), 1);
    EXPECT_EQ(dialog.GetQuantitySpin()->GetMax(), INT_MAX);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "OK");
    EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(198, 78)));
}

// On screen: every control keeps inside the dialog and clear of the others, so nothing covers the next
// row; spin controls keep room for their buttons. Set TESSAROC_SHOTS to a folder to keep the pictures.
TEST_F(ArticleDialog, LayoutsOnScreenDoNotOverlap)
{
    std::vector<std::unique_ptr<wxDialog>> dialogs;
    for (const ModeControls& m : k_modes)
        dialogs.push_back(Make(m.mode));
    auto quantity = std::make_unique<CQuantityDialog>(nullptr);
    quantity->SetArticleName(wxS("Bécher 250 ml"));
    dialogs.push_back(std::move(quantity));

    const char* folder = std::getenv("TESSAROC_SHOTS");
    int index = 0;
    for (const auto& dialog : dialogs)
    {
        SCOPED_TRACE(index);
        ASSERT_TRUE(guitest::ShowAndWait(dialog.get()));
        guitest::Flush();
        const wxRect client(dialog->GetClientSize());
        std::vector<wxRect> rects;
        for (wxWindow* child : dialog->GetChildren())
        {
            const wxRect rect = child->GetRect();
            EXPECT_TRUE(client.Contains(rect)) << child->GetClassInfo()->GetClassName() << " " << child->GetLabel();
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
            {
                EXPECT_GE(rect.width, spin->GetBestSize().x);
            }
            rects.push_back(rect);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Intersects(rects[j]))
                    << dialog->GetChildren()[i]->GetLabel() << " / " << dialog->GetChildren()[j]->GetLabel();
        if (folder)
        {
            const wxImage shot = guitest::GrabWindow(dialog.get());
            shot.SaveFile(wxString::Format("%s/articledialog-%d.png", folder, index), wxBITMAP_TYPE_PNG);
        }
        dialog->Hide();
        ++index;
    }
}

// Typed with the real keyboard: the total follows the digits as they are typed into the spin control.
TEST_F(ArticleDialog, BasketTotalFollowsTypedQuantity)
{
    auto dialog = Make(ARTICLE_DIALOG_BASKET);
    CArticle article = FullArticle();
    article.count = 1;
    article.price = 2.5;
    dialog->SetArticle(article);
    ASSERT_TRUE(guitest::ShowAndWait(dialog.get()));
    wxSpinCtrl* spin = dialog->GetCountSpin();
    wxUIActionSimulator keyboard;
    ASSERT_TRUE(guitest::ClickToFocus(keyboard, spin, wxPoint(10, spin->GetSize().y / 2)));
    keyboard.Char(WXK_END);
    keyboard.Text("2");
    EXPECT_TRUE(guitest::WaitFor([&] { return dialog->GetTotalText()->GetLabel() == PriceToString(true, 30); }))
        << dialog->GetTotalText()->GetLabel().utf8_str();
    EXPECT_TRUE(dialog->IsModified());
}

// An import gives prices of more decimals than the field shows and counts below its range: an
// edit of the comment alone leaves them, and the basket copy of the product, as they were.
TEST_F(ArticleDialog, AFieldLeftAsShownKeepsTheRecordsValue)
{
    auto* stocked = new CArticle;
    stocked->name = "Pipette";
    stocked->provider = "Valdric";
    stocked->reference = "P-1";
    stocked->price = 0.125;
    stocked->count = -3;
    g_document.stock.Add(stocked);
    auto* basketed = new CArticle(*stocked);
    basketed->count = 1000;
    g_document.basket.Add(basketed);
    g_document.UpdateBasketTotal();
    ASSERT_DOUBLE_EQ(g_document.basketTotal, 125);

    auto dialog = Make(ARTICLE_DIALOG_STOCK);
    dialog->SetArticle(*stocked);
    ASSERT_TRUE(guitest::ShowAndWait(dialog.get()));
    wxUIActionSimulator keyboard;
    wxTextCtrl* comment = dialog->GetCommentText();
    ASSERT_TRUE(guitest::ClickToFocus(keyboard, comment, wxPoint(10, 10)));
    keyboard.Text("fragile");
    ASSERT_TRUE(guitest::WaitFor([comment] { return comment->GetValue() == "fragile"; })) << comment->GetValue();
    EXPECT_TRUE(PressOk(dialog.get()));
    EXPECT_TRUE(dialog->IsModified());
    CArticle edited = *stocked;
    dialog->GetArticle(edited);
    ApplyStockEdit(g_document, *stocked, edited);
    EXPECT_EQ(stocked->comment, "fragile");
    EXPECT_EQ(stocked->price, 0.125);
    EXPECT_EQ(stocked->count, -3);
    EXPECT_EQ(basketed->price, 0.125);
    EXPECT_DOUBLE_EQ(g_document.basketTotal, 125);

    // A price typed over is taken as typed.
    auto again = Make(ARTICLE_DIALOG_STOCK);
    again->SetArticle(*stocked);
    ASSERT_TRUE(guitest::ShowAndWait(again.get()));
    wxTextCtrl* price = again->GetPriceText();
    ASSERT_TRUE(guitest::ClickToFocus(keyboard, price, wxPoint(5, price->GetSize().y / 2)));
    keyboard.Char('a', wxMOD_CONTROL);
    ASSERT_TRUE(guitest::WaitFor([price] {
        long from = 0, to = 0;
        price->GetSelection(&from, &to);
        return to - from == price->GetLastPosition();
    }));
    keyboard.Text("0,5");
    ASSERT_TRUE(guitest::WaitFor([price] { return price->GetValue() == "0,5"; })) << price->GetValue();
    CArticle typed = *stocked;
    again->GetArticle(typed);
    EXPECT_EQ(typed.price, 0.5);
    EXPECT_EQ(typed.count, -3);
}
