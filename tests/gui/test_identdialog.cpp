#include "guitest.h"
#include "testusers.h"

#include "model/document.h"
#include "shell/identdialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace
{
class Login : public testing::Test
{
protected:
    void SetUp() override
    {
        g_document.Clear();
        marie = AddUser("Marie", 1, "secret");
        paul = AddUser("Paul", 0);
        anne1 = AddUser("Anne", 2, "un");
        anne2 = AddUser("Anne", 2, "deux");
        luc = AddUser("Luc", 1);
        luc->password = "clair"; // as an older file stored it
    }
    void TearDown() override { g_document.Clear(); }

    CUser* marie = nullptr;
    CUser* paul = nullptr;
    CUser* anne1 = nullptr;
    CUser* anne2 = nullptr;
    CUser* luc = nullptr;
};

wxButton* FindButton(wxWindow* dialog, int id)
{
    return dynamic_cast<wxButton*>(dialog->FindWindow(id));
}

void ClickOk(wxDialog& dialog)
{
    wxButton* ok = FindButton(&dialog, wxID_OK);
    ASSERT_TRUE(ok);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
}
}

TEST_F(Login, Decisions)
{
    struct Case
    {
        const char* name;
        const char* password;
        ELoginResult result;
        CUser* expected;
    };
    const Case cases[] = {
        {"Marie", "secret", LOGIN_ACCEPTED, marie},
        {"Marie", "Secret", LOGIN_REFUSED, nullptr},
        {"marie", "secret", LOGIN_REFUSED, nullptr},   // names keep their case
        {" Marie", "secret", LOGIN_REFUSED, nullptr},  // nothing is trimmed
        {"Marie", "secret ", LOGIN_REFUSED, nullptr},
        {"Paul", "", LOGIN_ACCEPTED, paul},    // no password: only an empty entry
        {"Paul", "x", LOGIN_REFUSED, nullptr},
        {"Anne", "un", LOGIN_ACCEPTED, anne1},
        {"Anne", "deux", LOGIN_REFUSED, nullptr},      // the second account of a name never logs in
        {"Luc", "clair", LOGIN_ACCEPTED, luc}, // clear password of an older file
        {"Luc", "Clair", LOGIN_REFUSED, nullptr},
        {"Inconnu", "", LOGIN_REFUSED, nullptr},
        {"", "secret", LOGIN_EMPTY_NAME, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        CUser* user = nullptr;
        EXPECT_EQ(CheckLogin(g_document, c.name, c.password, user), c.result);
        EXPECT_EQ(user, c.expected);
    }
}

TEST_F(Login, DocumentWithoutUsersRefusesEveryName)
{
    g_document.Clear();
    CUser* user = nullptr;
    EXPECT_EQ(CheckLogin(g_document, "Administrateur", "", user), LOGIN_REFUSED);
    EXPECT_EQ(user, nullptr);
}

TEST_F(Login, DialogControls)
{
    CIdentDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Identification");
    wxComboBox* names = dialog.GetNameBox();
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->HasFlag(wxCB_SORT));
    EXPECT_TRUE(names->GetValue().empty());
    ASSERT_EQ(names->GetCount(), 5u);
    EXPECT_EQ(names->GetString(0), "Anne");
    EXPECT_EQ(names->GetString(2), "Luc");
    EXPECT_EQ(names->GetString(4), "Paul");
    EXPECT_TRUE(dialog.GetPasswordBox()->HasFlag(wxTE_PASSWORD));

    wxButton* ok = FindButton(&dialog, wxID_OK);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(dialog.GetDefaultItem(), ok); // Enter in either field reaches it
    wxButton* cancel = FindButton(&dialog, wxID_CANCEL);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->GetLabel(), "Annuler");
}

TEST_F(Login, EmptyNameAsksForOneAndKeepsThePassword)
{
    g_document.currentUser = paul;
    CIdentDialog dialog(nullptr);
    dialog.GetPasswordBox()->ChangeValue("secret");
    guitest::CMessageBoxAnswerer boxes;
    ClickOk(dialog);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Veuillez entrer un nom d'utilisateur.");
    EXPECT_EQ(dialog.GetPasswordBox()->GetValue(), "secret");
    EXPECT_EQ(g_document.currentUser, paul);
}

TEST_F(Login, RefusalEmptiesBothFieldsAndKeepsTheUser)
{
    g_document.currentUser = paul;
    CIdentDialog dialog(nullptr);
    dialog.GetNameBox()->SetValue("Marie");
    dialog.GetPasswordBox()->ChangeValue("faux");
    guitest::CMessageBoxAnswerer boxes;
    ClickOk(dialog);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], wxS("Accès refusé."));
    EXPECT_TRUE(dialog.GetNameBox()->GetValue().empty());
    EXPECT_TRUE(dialog.GetPasswordBox()->GetValue().empty());
    EXPECT_EQ(g_document.currentUser, paul);
}

TEST_F(Login, AcceptedUserBecomesCurrentAndTheDialogEndsWithOk)
{
    g_document.currentUser = paul;
    CIdentDialog dialog(nullptr);
    guitest::CMessageBoxAnswerer boxes;
    dialog.CallAfter([&dialog] {
        dialog.GetNameBox()->SetValue("Marie");
        dialog.GetPasswordBox()->ChangeValue("secret");
        ClickOk(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(g_document.currentUser, marie);
}

TEST_F(Login, CancelChangesNothing)
{
    g_document.currentUser = paul;
    CIdentDialog dialog(nullptr);
    dialog.CallAfter([&dialog] {
        dialog.GetNameBox()->SetValue("Marie");
        dialog.GetPasswordBox()->ChangeValue("secret");
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(g_document.currentUser, paul);
}
