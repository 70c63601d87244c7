// "Etiquette personnalisée": its two pages, the checks on OK and the page they show, what OK writes into
// the document's school and into the label.
#include "guitest.h"
#include "testusers.h"

#include "labels/label.h"
#include "labels/labeldialog.h"
#include "model/document.h"

#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <memory>

namespace
{
class LabelDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        g_document.Clear();
        g_document.currentUser = AddUser("Administrateur", 2);
        g_document.school.name = wxS("Lycée Marie Curie");
        g_document.school.address = "1 rue des Sciences";
        g_document.school.address2 = "Service comptable";
        g_document.school.tel = "01 23 45 67 89";
        g_document.school.id = "0751234A";
        g_document.modified = false;
        label.name = wxS("Acétone");
        label.number = "000101";
        frame = new wxFrame(nullptr, wxID_ANY, "label", wxPoint(0, 0), wxSize(600, 500));
        ASSERT_TRUE(guitest::ShowAndWait(frame));
    }
    void TearDown() override
    {
        dialog.reset();
        frame->Destroy();
        guitest::Flush();
        g_document.Clear();
        g_document.school = CSchool();
        g_document.modified = false;
    }

    CLabelDialog* Open()
    {
        dialog.reset(new CLabelDialog(frame));
        dialog->SetLabel(label);
        EXPECT_TRUE(guitest::ShowAndWait(dialog.get()));
        return dialog.get();
    }
    // What the user types over a field's text, through GTK's own editing of the entry, which is what
    // marks a field modified.
    void Type(wxTextCtrl* field, const wxString& text)
    {
        if (field->IsMultiLine())
        {
            GtkWidget* view = gtk_bin_get_child(GTK_BIN(field->GetHandle()));
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
            GtkTextIter start, end;
            gtk_text_buffer_get_bounds(buffer, &start, &end);
            gtk_text_buffer_delete_interactive(buffer, &start, &end, TRUE);
            gtk_text_buffer_insert_interactive_at_cursor(buffer, text.utf8_str(), -1, TRUE);
            return;
        }
        GtkEditable* entry = GTK_EDITABLE(field->GetHandle());
        gtk_editable_delete_text(entry, 0, -1);
        int position = 0;
        gtk_editable_insert_text(entry, text.utf8_str(), -1, &position);
    }
    // OK as the button sends it; true when the dialog ended (asked at once, see the page setup test).
    bool PressOk()
    {
        guitest::ClickButton(dialog.get(), wxID_OK);
        return !dialog->IsShown();
    }
    wxString SelectedPage() const
    {
        wxBookCtrlBase* book = dialog->GetBookCtrl();
        return book->GetPageText(static_cast<size_t>(book->GetSelection()));
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<CLabelDialog> dialog;
    CLabel label;
};
}

TEST_F(LabelDialog, TwoPagesFilledFromTheSchoolAndTheLabel)
{
    CLabelDialog* d = Open();
    EXPECT_EQ(wxS("Etiquette personnalisée"), d->GetTitle());
    wxBookCtrlBase* book = d->GetBookCtrl();
    ASSERT_EQ(2u, book->GetPageCount());
    EXPECT_EQ("Etablissement", book->GetPageText(0));
    EXPECT_EQ("Etiquette", book->GetPageText(1));
    EXPECT_EQ("Etablissement", SelectedPage());
    EXPECT_EQ(wxS("Lycée Marie Curie"), d->GetSchoolNameText()->GetValue());
    EXPECT_EQ("1 rue des Sciences", d->GetSchoolAddressText()->GetValue());
    EXPECT_TRUE(d->GetSchoolAddressText()->IsMultiLine());
    EXPECT_EQ("01 23 45 67 89", d->GetSchoolTelText()->GetValue());
    EXPECT_EQ(wxS("Acétone"), d->GetIdentificationText()->GetValue());
    EXPECT_TRUE(d->GetQuantityText()->GetValue().empty());
    EXPECT_FALSE(d->IsModified()) << "filling raises no change";
    EXPECT_EQ("OK", d->FindWindow(wxID_OK)->GetLabel());
    EXPECT_EQ("Annuler", d->FindWindow(wxID_CANCEL)->GetLabel());
}

TEST_F(LabelDialog, ChecksInTheirOrderShowThePageOfTheField)
{
    const struct
    {
        const char* what;
        bool emptyName, emptyAddress, emptyTel, emptyIdentification;
        bool startOnLabelPage;
        const wchar_t* message;
        const char* page;
    } cases[] = {
        {"school name, seen from the label page", true, false, false, true, true,
         L"Veuillez entrer le nom de l'établissement.", "Etablissement"},
        {"address", false, true, true, false, true, L"Veuillez entrer l'adresse de l'établissement.", "Etablissement"},
        {"telephone", false, false, true, false, false,
         L"Veuillez entrer le numéro de téléphone de l'établissement.", "Etablissement"},
        {"identification emptied", false, false, false, true, false, L"Veuillez entrer l'identification chimique.",
         "Etiquette"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLabelDialog* d = Open();
        if (c.emptyName)
            Type(d->GetSchoolNameText(), "");
        if (c.emptyAddress)
            Type(d->GetSchoolAddressText(), "");
        if (c.emptyTel)
            Type(d->GetSchoolTelText(), "");
        if (c.emptyIdentification)
            Type(d->GetIdentificationText(), "");
        d->GetBookCtrl()->SetSelection(c.startOnLabelPage ? 1 : 0);
        guitest::CMessageBoxAnswerer answerer;
        EXPECT_FALSE(PressOk());
        EXPECT_EQ(std::vector<wxString>{c.message}, answerer.Texts());
        EXPECT_EQ(c.page, SelectedPage());
        EXPECT_EQ(wxS("Lycée Marie Curie"), g_document.school.name) << "nothing written";
    }
}

TEST_F(LabelDialog, OkWritesOnlyTheChangedSchoolFields)
{
    CLabelDialog* d = Open();
    Type(d->GetSchoolTelText(), "04 78 00 00 00");
    EXPECT_TRUE(d->IsModified());
    ASSERT_TRUE(PressOk());
    EXPECT_EQ("04 78 00 00 00", g_document.school.tel);
    EXPECT_EQ(wxS("Lycée Marie Curie"), g_document.school.name);
    EXPECT_EQ("1 rue des Sciences", g_document.school.address);
    EXPECT_EQ("Service comptable", g_document.school.address2);
    EXPECT_EQ("0751234A", g_document.school.id);
    EXPECT_TRUE(g_document.modified);
    d->GetLabel(label);
    EXPECT_TRUE(label.custom) << "a school change alone makes the label custom";
    EXPECT_EQ(wxS("Acétone"), label.name);
    EXPECT_EQ("04 78 00 00 00", label.schoolTel);
    EXPECT_EQ(wxS("Lycée Marie Curie"), label.schoolName);
}

TEST_F(LabelDialog, AnAddressOnTwoLinesIsStoredWithItsBreak)
{
    CLabelDialog* d = Open();
    Type(d->GetSchoolAddressText(), "1 rue des Sciences\n75005 Paris");
    Type(d->GetIdentificationText(), wxS("Solution d'acétone"));
    Type(d->GetQuantityText(), "250 mL");
    ASSERT_TRUE(PressOk());
    EXPECT_EQ("1 rue des Sciences\n75005 Paris", g_document.school.address);
    d->GetLabel(label);
    EXPECT_EQ(wxS("Solution d'acétone"), label.name);
    EXPECT_EQ("250 mL", label.quantity);
    EXPECT_EQ("1 rue des Sciences\n75005 Paris", label.schoolAddress);
}

TEST_F(LabelDialog, OnlyAnAdministratorChangesTheDocumentsSchool)
{
    g_document.currentUser = AddUser("Professeur", 1);
    CLabelDialog* d = Open();
    Type(d->GetSchoolNameText(), wxS("Collège Jean Moulin"));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(wxS("Lycée Marie Curie"), g_document.school.name);
    EXPECT_FALSE(g_document.modified);
    d->GetLabel(label);
    EXPECT_EQ(wxS("Collège Jean Moulin"), label.schoolName) << "the label takes what was typed";
}

TEST_F(LabelDialog, NoChangeLeavesEverything)
{
    CLabelDialog* d = Open();
    ASSERT_TRUE(PressOk());
    EXPECT_FALSE(d->IsModified());
    EXPECT_FALSE(g_document.modified);

    // "Annuler" writes nothing either.
    d = Open();
    Type(d->GetSchoolNameText(), "Autre");
    guitest::ClickButton(d, wxID_CANCEL);
    EXPECT_FALSE(d->IsShown());
    EXPECT_EQ(wxS("Lycée Marie Curie"), g_document.school.name);
    EXPECT_FALSE(g_document.modified);
}

TEST_F(LabelDialog, ACustomLabelShowsTheSchoolItWasMadeWith)
{
    label.custom = true;
    label.schoolName = wxS("Lycée d'avant");
    label.schoolAddress = "2 rue Haute";
    label.schoolTel = "05 00 00 00 00";
    label.quantity = "1 L";
    CLabelDialog* d = Open();
    EXPECT_EQ(wxS("Lycée d'avant"), d->GetSchoolNameText()->GetValue());
    EXPECT_EQ("2 rue Haute", d->GetSchoolAddressText()->GetValue());
    EXPECT_EQ("05 00 00 00 00", d->GetSchoolTelText()->GetValue());
    EXPECT_EQ("1 L", d->GetQuantityText()->GetValue());
    EXPECT_FALSE(d->IsModified());
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(wxS("Lycée Marie Curie"), g_document.school.name) << "shown is not changed";
    EXPECT_FALSE(g_document.modified);
}
