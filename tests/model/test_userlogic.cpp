// Level names and what deleting an account does to the document.
#include <gtest/gtest.h>

#include "model/document.h"
#include "shell/userlogic.h"

#include <utility>

TEST(RecordNames, LevelNames)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {0, wxS("Invité")}, {1, wxS("Utilisateur")}, {2, wxS("Administrateur")}, {3, wxS("3")}, {-1, wxS("-1")}};
    for (const auto& [level, name] : cases)
    {
        CUser user;
        user.level = level;
        EXPECT_EQ(user.GetLevelName(), wxString(name)) << level;
    }
}

TEST(UserDeletion, TheBuiltInAndTheCurrentAccountStay)
{
    CDocument doc;
    doc.AddDefaultUser();
    CUser* admin = doc.users[0];
    CUser* marie = new CUser;
    marie->name = "Marie";
    marie->level = 2;
    doc.users.Add(marie);
    CUser* paul = new CUser;
    paul->name = "Paul";
    doc.users.Add(paul);

    EXPECT_EQ(CheckUserDeletion(doc, admin), USER_BUILT_IN);
    EXPECT_EQ(CheckUserDeletion(doc, paul), USER_DELETABLE);
    doc.currentUser = marie;
    EXPECT_EQ(CheckUserDeletion(doc, marie), USER_CURRENT);
    EXPECT_EQ(CheckUserDeletion(doc, admin), USER_BUILT_IN);
    EXPECT_EQ(CheckUserDeletion(doc, paul), USER_DELETABLE);
}

TEST(UserDeletion, BookingsKeepTheTeachersNameAndLoseOnlyTheDeletedAccount)
{
    CDocument doc;
    doc.AddDefaultUser();
    const auto addUser = [&doc](const wxString& name) {
        CUser* user = new CUser;
        user->name = name;
        doc.users.Add(user);
        return user;
    };
    const auto addEvent = [&doc](const wxString& teacher) {
        CEvent* event = new CEvent;
        event->teacher = teacher;
        doc.events.Add(event);
        return event;
    };
    CUser* marie = addUser("Marie");
    CUser* paul = addUser("Paul");
    CUser* anne1 = addUser("Anne");
    CUser* anne2 = addUser("Anne");
    CEvent* chemistry = addEvent("Marie");
    CEvent* physics = addEvent("Paul");
    CEvent* biology = addEvent("Anne");
    doc.ResolveEventUsers();
    ASSERT_EQ(chemistry->user, marie);
    ASSERT_EQ(biology->user, anne1);

    DeleteUser(doc, marie);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.users.Index(marie), wxNOT_FOUND);
    EXPECT_EQ(doc.users.size(), 4u);
    EXPECT_EQ(chemistry->teacher, "Marie");
    EXPECT_EQ(chemistry->user, nullptr);
    EXPECT_EQ(physics->user, paul);

    // The second account of a name takes over that name's bookings.
    DeleteUser(doc, anne1);
    EXPECT_EQ(biology->teacher, "Anne");
    EXPECT_EQ(biology->user, anne2);
}
