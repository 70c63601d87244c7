// The school dialog: filled without change events, written back only after an edit and OK, the national
// number's eight characters, line breaks of the addresses.
#include <gtest/gtest.h>

#include "guitest.h"
#include "model/document.h"
#include "ui/drawing.h"
#include "ui/schooldialog.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <ostream>

static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
class SchoolDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        g_document.Clear();
        g_document.AddDefaultUser();
        g_document.school.name = wxS("Lycée Jean Moulin");
        g_document.school.address = "1 rue des Ecoles\n75005 Paris";
        g_document.school.address2 = "";
        g_document.school.tel = "01 23 45 67 89";
        g_document.school.id = "0751234A";
        g_document.modified = false;
        frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxDefaultPosition, wxSize(800, 600));
        wxTheApp->SetTopWindow(frame);
        ASSERT_TRUE(guitest::ShowAndWait(frame));
    }

    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        guitest::Flush();
        g_document.Clear();
        g_document.school = CSchool();
    }

    wxFrame* frame = nullptr;
};
}

TEST_F(SchoolDialog, OkWithoutAnEditLeavesTheDocumentAlone)
{
    CSchoolDialog dialog(frame);
    EXPECT_EQ(dialog.GetTitle(), "Etablissement");
    EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(258, 198)));
    EXPECT_EQ(dialog.GetNameText()->GetPosition(), dialog.ConvertDialogToPixels(wxPoint(90, 6)));
    EXPECT_EQ(dialog.GetNumberText()->GetPosition(), dialog.ConvertDialogToPixels(wxPoint(90, 138)));
    EXPECT_EQ(dialog.GetNameText()->GetValue(), wxS("Lycée Jean Moulin"));
    EXPECT_EQ(dialog.GetAddressText()->GetValue(), "1 rue des Ecoles\n75005 Paris");
    EXPECT_EQ(dialog.GetTelText()->GetValue(), "01 23 45 67 89");
    EXPECT_EQ(dialog.GetNumberText()->GetValue(), "0751234A");
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton)->GetLabel(), "OK");
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton)->GetLabel(), "Annuler");

    // What the dialog shows is not written back without an edit.
    g_document.school.tel = "changed elsewhere";
    guitest::ClickButton(&dialog, wxID_OK);
    EXPECT_FALSE(g_document.modified);
    EXPECT_EQ(g_document.school.tel, "changed elsewhere");
}

TEST_F(SchoolDialog, AnEditThenOkWritesEveryFieldAndCancelNothing)
{
    {
        CSchoolDialog dialog(frame);
        ASSERT_TRUE(guitest::ShowAndWait(&dialog));
        // A character typed and taken away again still counts as an edit.
        dialog.GetTelText()->SetInsertionPointEnd();
        guitest::TypeChar(dialog.GetTelText(), '0');
        dialog.GetTelText()->Remove(dialog.GetTelText()->GetLastPosition() - 1, dialog.GetTelText()->GetLastPosition());
        EXPECT_TRUE(dialog.IsModified());
        g_document.school.name = "changed elsewhere";
        guitest::ClickButton(&dialog, wxID_OK);
        EXPECT_TRUE(g_document.modified);
        EXPECT_EQ(g_document.school.name, wxS("Lycée Jean Moulin"));
        EXPECT_EQ(g_document.school.tel, "01 23 45 67 89");
    }

    g_document.modified = false;
    CSchoolDialog dialog(frame);
    dialog.GetNameText()->SetValue("Autre");
    guitest::ClickButton(&dialog, wxID_CANCEL);
    EXPECT_EQ(g_document.school.name, wxS("Lycée Jean Moulin"));
    EXPECT_FALSE(g_document.modified);
}

TEST_F(SchoolDialog, NumberTakesEightCharactersAndAddressesTheirLines)
{
    {
        CSchoolDialog dialog(frame);
        ASSERT_TRUE(guitest::ShowAndWait(&dialog));
        wxTextCtrl* number = dialog.GetNumberText();
        number->SetFocus();
        number->SelectAll();
        wxUIActionSimulator keys;
        keys.Text("123456789");
        EXPECT_TRUE(guitest::WaitFor([number] { return number->GetValue() == "12345678"; })) << number->GetValue();

        // Enter in an address makes a new line and leaves the dialog open.
        wxTextCtrl* billing = dialog.GetBillingText();
        billing->SetFocus();
        ASSERT_TRUE(guitest::WaitFor([billing] { return wxWindow::FindFocus() == billing; }));
        keys.Text("Intendance");
        keys.Char(WXK_RETURN);
        keys.Text("BP 12");
        EXPECT_TRUE(guitest::WaitFor([billing] { return billing->GetValue() == "Intendance\nBP 12"; }))
            << billing->GetValue();
        EXPECT_TRUE(dialog.IsShown());
        // Set TESSAROC_SHOTS to a folder to keep a picture of the dialog.
        if (const char* shots = std::getenv("TESSAROC_SHOTS"))
            guitest::GrabWindow(&dialog).SaveFile(wxString(shots) + "/schooldialog.png", wxBITMAP_TYPE_PNG);
        guitest::ClickButton(&dialog, wxID_OK);
    }
    EXPECT_EQ(g_document.school.id, "12345678");
    EXPECT_EQ(g_document.school.address2, "Intendance\nBP 12");

    CSchoolDialog again(frame);
    EXPECT_EQ(again.GetBillingText()->GetNumberOfLines(), 2);
    EXPECT_EQ(again.GetBillingText()->GetLineText(1), "BP 12");
}

// A stored number longer than the limit, from an older document or typed elsewhere, is shown and
// kept; the limit holds for what is typed.
TEST_F(SchoolDialog, AStoredNumberBeyondTheLimitIsShownKeptAndNotLengthened)
{
    g_document.school.id = "0751234ABC";
    wxUIActionSimulator keys;
    {
        CSchoolDialog dialog(frame);
        ASSERT_TRUE(guitest::ShowAndWait(&dialog));
        EXPECT_EQ(dialog.GetNumberText()->GetValue(), "0751234ABC");
        if (const char* shots = std::getenv("TESSAROC_SHOTS"))
            guitest::GrabWindow(&dialog).SaveFile(wxString(shots) + "/schooldialog-long.png", wxBITMAP_TYPE_PNG);
        wxTextCtrl* tel = dialog.GetTelText();
        ASSERT_TRUE(guitest::ClickToFocus(keys, tel, wxPoint(tel->GetSize().x - 4, tel->GetSize().y / 2)));
        keys.Char(WXK_END);
        keys.Text("1");
        EXPECT_TRUE(guitest::WaitFor([tel] { return tel->GetValue() == "01 23 45 67 891"; })) << tel->GetValue();
        guitest::ClickButton(&dialog, wxID_OK);
    }
    EXPECT_EQ(g_document.school.tel, "01 23 45 67 891");
    EXPECT_EQ(g_document.school.id, "0751234ABC");

    CSchoolDialog dialog(frame);
    ASSERT_TRUE(guitest::ShowAndWait(&dialog));
    wxTextCtrl* number = dialog.GetNumberText();
    ASSERT_TRUE(guitest::ClickToFocus(keys, number, wxPoint(number->GetSize().x - 4, number->GetSize().y / 2)));
    keys.Char(WXK_END);
    keys.Text("X");
    for (int i = 0; i < 3; ++i)
        keys.Char(WXK_BACK);
    EXPECT_TRUE(guitest::WaitFor([number] { return number->GetValue() == "0751234"; })) << number->GetValue();
    keys.Text("DEF");
    EXPECT_TRUE(guitest::WaitFor([number] { return number->GetValue() == "0751234D"; })) << number->GetValue();
    guitest::Flush();
    EXPECT_EQ(number->GetValue(), "0751234D");
    guitest::ClickButton(&dialog, wxID_OK);
    EXPECT_EQ(g_document.school.id, "0751234D");
}
