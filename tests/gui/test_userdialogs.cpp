// The users dialog and the user dialog: their sub-dialogs answered by a modal hook, their messages
// through the message-box seam.
#include "guitest.h"
#include "testusers.h"

#include "../model/filebytes.h"

#include "model/document.h"
#include "model/userblock.h"
#include "platform/gui/listhelpers.h"
#include "platform/utf16.h"
#include "shell/identdialog.h"
#include "shell/userdialog.h"
#include "shell/usersdialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>

#include <memory>
#include <ostream>
#include <string>

static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
const wxString k_emptyName = wxS("Veuillez entrer un nom d'utilisateur.");
const wxString k_badName = wxS("Le nom ne peut contenir ni saut de ligne ni caractère de contrôle.");
const wxString k_differ = wxS("Veuillez vous assurer que le mot de passe et sa confirmation sont identiques.");

wxString Taken(const wxString& name)
{
    return wxString::Format(wxS("L'utilisateur \"%s\" existe déjà. Veuillez entrer un nom d'utilisateur différent."),
                            name);
}

CEvent* AddBooking(const wxString& teacher)
{
    CEvent* event = new CEvent;
    event->teacher = teacher;
    g_document.events.Add(event);
    return event;
}

// What the list shows, one "name|level" per row.
std::vector<wxString> Rows(wxListCtrl* list)
{
    std::vector<wxString> rows = guitest::ColumnTexts(list, 0);
    const std::vector<wxString> levels = guitest::ColumnTexts(list, 1);
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] += "|" + levels[row];
    return rows;
}

using guitest::AnswerDialog;

class UserDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        g_document.Clear();
        g_document.AddDefaultUser();
        admin = g_document.users[0];
        marie = AddUser("Marie", 1, "radium");
        paul = AddUser("paul", 0);
    }
    void TearDown() override
    {
        EXPECT_TRUE(script.Done()) << "a dialog expected was not shown";
        g_document.Clear();
    }

    CUser* admin = nullptr;
    CUser* marie = nullptr;
    CUser* paul = nullptr;
    guitest::CDialogScript script;
};
}

TEST_F(UserDialogs, ANewAccountShowsTheDefaultsAndNoPassword)
{
    CUserDialog dialog(nullptr, "Nouvel utilisateur");
    EXPECT_EQ(dialog.GetTitle(), "Nouvel utilisateur");
    EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(198, 132)));
    EXPECT_EQ(dialog.GetNameText()->GetValue(), "Nouvel utilisateur");
    EXPECT_TRUE(dialog.GetPasswordText()->HasFlag(wxTE_PASSWORD));
    EXPECT_TRUE(dialog.GetConfirmationText()->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(dialog.GetLevelCombo()->GetStringSelection(), wxS("Invité"));
    EXPECT_TRUE(dialog.GetLevelCombo()->IsEnabled());
    ASSERT_EQ(dialog.GetLevelCombo()->GetCount(), 3u);
    EXPECT_EQ(dialog.GetLevelCombo()->GetString(2), "Administrateur");
    EXPECT_EQ(dialog.GetColourCombo()->GetStringSelection(), "Bleu");
    ASSERT_EQ(dialog.GetColourCombo()->GetCount(), 6u);
    EXPECT_EQ(dialog.GetColourCombo()->GetString(5), "Violet");
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "OK");
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "Annuler");

    // Unchanged, it makes the default account: no password, level 0.
    CUser user;
    dialog.GetUser(user);
    EXPECT_EQ(user.name, "Nouvel utilisateur");
    EXPECT_TRUE(user.password.empty());
    EXPECT_EQ(user.level, 0);
    EXPECT_EQ(user.colour, 0);
}

TEST_F(UserDialogs, TheLevelIsPickedWithTheKeysAndEnterIsOk)
{
    CUserDialog dialog(nullptr, "Nouvel utilisateur");
    ASSERT_TRUE(guitest::ShowAndWait(&dialog));
    wxChoice* level = dialog.GetLevelCombo();
    wxTextCtrl* confirmation = dialog.GetConfirmationText();
    confirmation->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([confirmation] { return wxWindow::FindFocus() == confirmation; }));
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB); // reached as the user reaches it
    guitest::WaitFor([] { return false; }, 200);
    keys.Char(WXK_DOWN); // a choice takes no typed text: the arrow picks the next level
    EXPECT_TRUE(guitest::WaitFor([level] { return level->GetSelection() == 1; })) << level->GetSelection();
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(guitest::WaitFor([&dialog] { return !dialog.IsShown(); }));
    CUser user;
    dialog.GetUser(user);
    EXPECT_EQ(user.level, 1);
}

TEST_F(UserDialogs, AnAccountIsShownWithoutItsPasswordAndTheBuiltInLevelIsLocked)
{
    marie->colour = 4;
    CUserDialog dialog(nullptr, "Marie");
    dialog.SetUser(*marie);
    EXPECT_EQ(dialog.GetNameText()->GetValue(), "Marie");
    EXPECT_TRUE(dialog.GetPasswordText()->GetValue().empty());
    EXPECT_TRUE(dialog.GetConfirmationText()->GetValue().empty());
    EXPECT_EQ(dialog.GetLevelCombo()->GetSelection(), 1);
    EXPECT_EQ(dialog.GetColourCombo()->GetStringSelection(), "Rose");
    EXPECT_FALSE(dialog.IsModified());

    // The user's own edits set the flag; filling does not.
    dialog.GetNameText()->SetValue("Marie C.");
    EXPECT_TRUE(dialog.IsModified());

    admin->SetPassword("adm");
    CUserDialog builtIn(nullptr, "Administrateur");
    builtIn.SetUser(*admin);
    EXPECT_FALSE(builtIn.IsModified());
    EXPECT_FALSE(builtIn.GetLevelCombo()->IsEnabled());
    EXPECT_EQ(builtIn.GetLevelCombo()->GetSelection(), 2);
    builtIn.GetLevelCombo()->SetSelection(0);
    builtIn.GetColourCombo()->SetSelection(3);
    builtIn.GetNameText()->SetValue("Chef");
    ASSERT_TRUE(builtIn.CheckValues());
    builtIn.GetUser(*admin);
    EXPECT_EQ(admin->name, "Chef");
    EXPECT_EQ(admin->level, 2);
    EXPECT_TRUE(admin->builtIn);
    EXPECT_EQ(admin->colour, 3);
    EXPECT_TRUE(admin->CheckPassword("adm")); // both fields left empty: the password stays

    // A level or colour without an entry selects nothing and is kept.
    paul->level = 7;
    paul->colour = -2;
    CUserDialog odd(nullptr, "paul");
    odd.SetUser(*paul);
    EXPECT_EQ(odd.GetLevelCombo()->GetSelection(), wxNOT_FOUND);
    odd.GetUser(*paul);
    EXPECT_EQ(paul->level, 7);
    EXPECT_EQ(paul->colour, -2);
}

TEST_F(UserDialogs, ChecksOnOkInTheirOrder)
{
    CUser* anne1 = AddUser("Anne", 1);
    CUser* anne2 = AddUser("Anne", 1);
    struct Case
    {
        const wchar_t* name;
        CUser* edited;
        const char* password;
        const char* confirmation;
        wxString message; // empty: accepted
    };
    const Case cases[] = {
        {L"", nullptr, "a", "b", k_emptyName},
        {L" ", nullptr, "", "", wxString()}, // a name of spaces passes
        {L"Marie", nullptr, "", "", Taken("Marie")},
        {L"marie", nullptr, "", "", wxString()}, // names differing in case are distinct accounts
        {L"Marie", marie, "", "", wxString()},   // an account keeps its own name
        {L"Marie", paul, "", "", Taken("Marie")},
        {L"Anne", anne1, "", "", wxString()},
        {L"Anne", anne2, "", "", Taken("Anne")}, // the look-up finds the first of two
        {L"Marie\nCurie", nullptr, "", "", k_badName},
        {L"Marie\rCurie", marie, "", "", k_badName},
        {L"Marie\tCurie", marie, "", "", k_badName},
        {L"Marie", nullptr, "a", "b", Taken("Marie")},
        {L"Jean", nullptr, "secret", "Secret", k_differ},
        {L"Jean", nullptr, "secret", "", k_differ},
        {L"Jean", nullptr, "", "secret", k_differ},
        {L"Jean", nullptr, "secret", "secret", wxString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.name).utf8_string() + "/" + c.password + "/" + c.confirmation);
        CUserDialog dialog(nullptr, "Test");
        if (c.edited)
            dialog.SetUser(*c.edited);
        dialog.GetNameText()->SetValue(c.name);
        dialog.GetPasswordText()->SetValue(c.password);
        dialog.GetConfirmationText()->SetValue(c.confirmation);
        guitest::CMessageBoxAnswerer boxes;
        EXPECT_EQ(dialog.CheckValues(), c.message.empty());
        if (c.message.empty())
        {
            EXPECT_TRUE(boxes.Texts().empty());
            continue;
        }
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], c.message);
        EXPECT_EQ(dialog.GetNameText()->GetValue(), wxString(c.name));
        // Only the password check empties the password fields.
        const bool differ = c.message == k_differ;
        EXPECT_EQ(dialog.GetPasswordText()->GetValue(), differ ? "" : c.password);
        EXPECT_EQ(dialog.GetConfirmationText()->GetValue(), differ ? "" : c.confirmation);
    }
}

TEST_F(UserDialogs, APasswordIsSetOnlyWhenTypedTheSameTwice)
{
    struct Case
    {
        const char* password;
        const char* confirmation;
        const char* accepted; // the password the account accepts afterwards
    };
    const Case cases[] = {
        {"", "", "radium"},           // nothing typed: kept
        {"polonium", "polonium", "polonium"},
        {"polonium", "Polonium", "radium"}, // differ: never stored, even if read back
        {"polonium", "", "radium"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.password) + "/" + c.confirmation);
        marie->SetPassword("radium");
        const wxString before = marie->password;
        CUserDialog dialog(nullptr, "Marie");
        dialog.SetUser(*marie);
        dialog.GetPasswordText()->SetValue(c.password);
        dialog.GetConfirmationText()->SetValue(c.confirmation);
        dialog.GetUser(*marie);
        EXPECT_TRUE(marie->CheckPassword(c.accepted));
        EXPECT_EQ(marie->password == before, std::string(c.accepted) == "radium");
        EXPECT_TRUE(marie->password.empty() || marie->HasVerifier());
    }
}

TEST_F(UserDialogs, TheListShowsEveryAccountInNameOrderWithItsLevel)
{
    AddUser(wxS("Élodie"), 2);
    CUsersDialog dialog(nullptr);
    wxListCtrl* list = dialog.GetList();
    EXPECT_EQ(dialog.GetTitle(), "Utilisateurs");
    EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(258, 294)));
    EXPECT_EQ(list->GetId(), 6999);
    EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
    ASSERT_EQ(list->GetColumnCount(), 2);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(1, column);
    EXPECT_EQ(column.GetText(), wxS("Niveau d'accès"));
    const int scaled = ComputeListColumnWidth(160, list->ConvertDialogToPixels(wxSize(4, 0)).x, 0);
    EXPECT_EQ(list->GetColumnWidth(0), scaled);
    EXPECT_EQ(list->GetColumnWidth(1), scaled);
    // The French order: "É" among the "e"s, case ignored.
    const std::vector<wxString> rows = {"Administrateur|Administrateur", wxS("Élodie|Administrateur"),
                                        "Marie|Utilisateur", wxS("paul|Invité")};
    EXPECT_EQ(Rows(list), rows);
    EXPECT_EQ(dialog.GetRowUser(2), marie);
    EXPECT_EQ(list->GetItemBackgroundColour(1), g_oddRowColour);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Fermer");

    // The buttons follow the selection.
    EXPECT_TRUE(dialog.GetAddButton()->IsEnabled());
    EXPECT_FALSE(dialog.GetRemoveButton()->IsEnabled());
    EXPECT_FALSE(dialog.GetPropertiesButton()->IsEnabled());
    guitest::SelectRow(list, 2);
    EXPECT_TRUE(dialog.GetRemoveButton()->IsEnabled());
    EXPECT_TRUE(dialog.GetPropertiesButton()->IsEnabled());
    list->SetItemState(2, 0, wxLIST_STATE_SELECTED);
    EXPECT_FALSE(dialog.GetRemoveButton()->IsEnabled());

    // Without a selection "Supprimer" and "Propriétés" do nothing.
    guitest::CMessageBoxAnswerer boxes(wxYES);
    guitest::ClickButton(&dialog, wxID_PROPERTIES);
    guitest::ClickButton(&dialog, wxID_REMOVE);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(g_document.users.size(), 4u);
    EXPECT_FALSE(g_document.modified);
}

TEST_F(UserDialogs, AddingAppendsTheAccountAtOnce)
{
    CUsersDialog dialog(nullptr);
    wxListCtrl* list = dialog.GetList();
    script.Expect(AnswerDialog<CUserDialog>({}, wxID_CANCEL));
    guitest::ClickButton(&dialog, wxID_ADD);
    EXPECT_EQ(g_document.users.size(), 3u);
    EXPECT_FALSE(g_document.modified);

    script.Expect(AnswerDialog<CUserDialog>([](CUserDialog& user) {
        user.GetNameText()->SetValue("Jean");
        user.GetPasswordText()->SetValue("vinaigre");
        user.GetConfirmationText()->SetValue("vinaigre");
        user.GetLevelCombo()->SetSelection(1);
        user.GetColourCombo()->SetSelection(2);
    }));
    guitest::ClickButton(&dialog, wxID_ADD);
    ASSERT_EQ(g_document.users.size(), 4u);
    const CUser* jean = g_document.users[3];
    EXPECT_EQ(jean->name, "Jean");
    EXPECT_EQ(jean->level, 1);
    EXPECT_EQ(jean->colour, 2);
    EXPECT_FALSE(jean->builtIn);
    EXPECT_TRUE(jean->HasVerifier());
    EXPECT_TRUE(jean->CheckPassword("vinaigre"));
    EXPECT_TRUE(g_document.modified);
    const std::vector<wxString> rows = {"Administrateur|Administrateur", "Jean|Utilisateur", "Marie|Utilisateur",
                                        wxS("paul|Invité")};
    EXPECT_EQ(Rows(list), rows);
    EXPECT_EQ(CountSelectedRows(list), 0);
    EXPECT_EQ(list->GetItemBackgroundColour(3), g_oddRowColour);

    // An unchanged dialog adds the default account too.
    script.Expect(AnswerDialog<CUserDialog>({}));
    guitest::ClickButton(&dialog, wxID_ADD);
    ASSERT_EQ(g_document.users.size(), 5u);
    EXPECT_EQ(g_document.users[4]->name, "Nouvel utilisateur");
    EXPECT_EQ(g_document.users[4]->level, 0);

    // A name already taken never reaches the document.
    script.Expect(AnswerDialog<CUserDialog>([](CUserDialog& user) { user.GetNameText()->SetValue("Marie"); }));
    guitest::CMessageBoxAnswerer boxes;
    guitest::ClickButton(&dialog, wxID_ADD);
    EXPECT_EQ(boxes.Texts(), std::vector<wxString>{Taken("Marie")});
    EXPECT_EQ(g_document.users.size(), 5u);
}

TEST_F(UserDialogs, EditingCommitsOnlyAChangedOk)
{
    CEvent* booking = AddBooking("Marie");
    g_document.ResolveEventUsers();
    g_document.currentUser = marie;
    CUsersDialog dialog(nullptr);
    wxListCtrl* list = dialog.GetList();
    guitest::SelectRow(list, 1);

    // OK without a change commits nothing.
    script.Expect([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), wxS("Propriétés de Marie"));
        return wxID_OK;
    });
    guitest::ClickButton(&dialog, wxID_PROPERTIES);
    EXPECT_FALSE(g_document.modified);

    // Renamed and lowered: the row moves to its place, the bookings keep the old name.
    script.Expect(AnswerDialog<CUserDialog>([](CUserDialog& user) {
        user.GetNameText()->SetValue(wxS("Zoé"));
        user.GetLevelCombo()->SetSelection(0);
    }));
    guitest::SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, 1);
    EXPECT_TRUE(g_document.modified);
    EXPECT_EQ(marie->name, wxS("Zoé"));
    EXPECT_EQ(marie->level, 0);
    EXPECT_TRUE(marie->CheckPassword("radium"));
    EXPECT_EQ(g_document.currentUser, marie);
    EXPECT_EQ(booking->teacher, "Marie");
    EXPECT_EQ(booking->user, marie);
    const std::vector<wxString> rows = {"Administrateur|Administrateur", wxS("paul|Invité"), wxS("Zoé|Invité")};
    EXPECT_EQ(Rows(list), rows);
    EXPECT_EQ(dialog.GetRowUser(2), marie);
    EXPECT_EQ(list->GetItemState(2, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_EQ(list->GetItemBackgroundColour(1), g_oddRowColour);
    EXPECT_EQ(list->GetItemBackgroundColour(2), g_evenRowColour);

    // Cancel after edits leaves the account.
    script.Expect(AnswerDialog<CUserDialog>([](CUserDialog& user) { user.GetNameText()->SetValue("Autre"); },
                                            wxID_CANCEL));
    guitest::ClickButton(&dialog, wxID_PROPERTIES);
    EXPECT_EQ(marie->name, wxS("Zoé"));
}

TEST_F(UserDialogs, DeletionRefusesTheBuiltInAndTheCurrentAccountAndAsksForOthers)
{
    CEvent* booking = AddBooking("Marie");
    CEvent* other = AddBooking("paul");
    g_document.ResolveEventUsers();
    g_document.currentUser = paul;
    CUsersDialog dialog(nullptr);
    wxListCtrl* list = dialog.GetList();

    struct Step
    {
        long row;
        int answer;
        bool useKey;
        wxString message;
        size_t usersAfter;
    };
    const Step steps[] = {
        {0, wxOK, false, wxS("L'utilisateur par défaut ne peut pas être supprimé."), 3},
        {2, wxOK, true, wxS("L'utilisateur courant ne peut pas être supprimé."), 3},
        {1, wxNO, true, wxS("Voulez-vous vraiment supprimer l'utilisateur \"Marie\"?"), 3},
        {1, wxYES, false, wxS("Voulez-vous vraiment supprimer l'utilisateur \"Marie\"?"), 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.message.utf8_string());
        guitest::SelectRow(list, step.row);
        guitest::CMessageBoxAnswerer boxes(step.answer);
        if (step.useKey)
            guitest::SendListEvent(list, wxEVT_LIST_KEY_DOWN, -1, WXK_DELETE);
        else
            guitest::ClickButton(&dialog, wxID_REMOVE);
        EXPECT_EQ(boxes.Texts(), std::vector<wxString>{step.message});
        EXPECT_EQ(g_document.users.size(), step.usersAfter);
        EXPECT_EQ(g_document.modified, step.usersAfter == 2);
        list->SetItemState(step.row, 0, wxLIST_STATE_SELECTED);
    }
    const std::vector<wxString> rows = {"Administrateur|Administrateur", wxS("paul|Invité")};
    EXPECT_EQ(Rows(list), rows);
    EXPECT_EQ(list->GetItemBackgroundColour(1), g_oddRowColour);
    EXPECT_EQ(booking->teacher, "Marie");
    EXPECT_EQ(booking->user, nullptr);
    EXPECT_EQ(other->user, paul);
    EXPECT_FALSE(dialog.GetRemoveButton()->IsEnabled());
}

// Through the dialogs and the document file: the file holds a verifier only, and the login takes the
// password and refuses another.
TEST_F(UserDialogs, APasswordSetInTheDialogIsSavedOnlyAsAVerifier)
{
    CUsersDialog dialog(nullptr);
    script.Expect(AnswerDialog<CUserDialog>([](CUserDialog& user) {
        user.GetNameText()->SetValue("Professeur");
        user.GetPasswordText()->SetValue("Kr1pton!");
        user.GetConfirmationText()->SetValue("Kr1pton!");
        user.GetLevelCombo()->SetSelection(1);
    }));
    guitest::ClickButton(&dialog, wxID_ADD);
    const wxString path = wxFileName::CreateTempFileName("tessaroc-users");
    ASSERT_TRUE(g_document.Save(path));

    const std::string bytes = ReadFileBytes(path);
    const auto contains = [&bytes](const wxString& text) {
        const std::string needle = EncodeUtf16Le(text);
        return bytes.find(needle) != std::string::npos;
    };
    EXPECT_FALSE(contains("Kr1pton!"));
    // In an account's block the password would stand as its hexadecimal units.
    const wxString hexPassword = EncodeUserText("Kr1pton!").Left(8 * 4);
    EXPECT_FALSE(contains(hexPassword));
    EXPECT_TRUE(contains(EncodeUserText("Professeur\n$argon2id$").Left(21 * 4)));

    g_document.Clear();
    ASSERT_TRUE(g_document.Load(path));
    CUser* user = nullptr;
    EXPECT_EQ(CheckLogin(g_document, "Professeur", "kr1pton!", user), LOGIN_REFUSED);
    EXPECT_EQ(CheckLogin(g_document, "Professeur", "", user), LOGIN_REFUSED);
    ASSERT_EQ(CheckLogin(g_document, "Professeur", "Kr1pton!", user), LOGIN_ACCEPTED);
    EXPECT_EQ(user->level, 1);
    g_document.Clear();
    wxRemoveFile(path);
}
