// Names of users, providers and rooms: what the dialogs refuse, and that the rest comes back from the file.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/names.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>

namespace
{
struct NameCase
{
    const wchar_t* name;
    ENameCheck expected;
};

// Names the dialogs accept, with what could go wrong in the file: entities, blanks inside, accents,
// a character outside the basic plane.
const wchar_t* const k_acceptedNames[] = {
    wxS("Salle A"), wxS("  Marie  Curie "), wxS("Lab & Co <\"2\"> l'atelier"), wxS("Élodie Ærø"), wxS("Labo \U0001F9EA"), wxS("x\u007Fy"),
};
}

TEST(RecordNames, LineBreaksAndCharactersTheFileCannotKeepAreRefused)
{
    const NameCase cases[] = {
        {wxS(""), NAME_EMPTY},
        {wxS(" "), NAME_OK}, // a name of blanks passes
        {wxS("Marie Curie"), NAME_OK},
        {wxS("Salle\nB"), NAME_UNSTORABLE},
        {wxS("Salle B\r"), NAME_UNSTORABLE},
        {wxS("\r\n"), NAME_UNSTORABLE},
        {wxS("Salle\tB"), NAME_UNSTORABLE},
        {wxS("a\u0001b"), NAME_UNSTORABLE},
        {wxS("a\u0085b"), NAME_UNSTORABLE},
        {wxS("a\u2028b"), NAME_UNSTORABLE},
        {wxS("a\u2029b"), NAME_UNSTORABLE},
        {wxS("a\uFFFEb"), NAME_UNSTORABLE},
        {wxS("a\uFFFFb"), NAME_UNSTORABLE},
        {wxS("Labo \U0001F9EA"), NAME_OK},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(wxString(c.name).utf8_string());
        EXPECT_EQ(CheckRecordName(c.name), c.expected);
    }
    // A surrogate code point alone cannot be written as UTF-16.
    wxString lone = "a";
    lone += wxUniChar(0xD800);
    EXPECT_EQ(CheckRecordName(lone), NAME_UNSTORABLE);
}

// What the check lets through, the document file gives back unchanged: as a user's, a provider's,
// a room's and a teacher's name.
TEST(RecordNames, AcceptedNamesComeBackFromTheFile)
{
    CDocument doc;
    for (const wchar_t* name : k_acceptedNames)
    {
        ASSERT_EQ(CheckRecordName(name), NAME_OK);
        CUser* user = new CUser;
        user->name = name;
        doc.users.Add(user);
        CProvider* provider = new CProvider;
        provider->name = name;
        doc.providers.Add(provider);
        doc.rooms.Add(name);
        CEvent* event = new CEvent;
        event->teacher = name;
        doc.events.Add(event);
    }
    const wxString path = wxFileName::CreateTempFileName("tessaroc-names");
    ASSERT_TRUE(doc.Save(path));
    CDocument read;
    ASSERT_TRUE(read.Load(path));
    doc.Clear();
    const size_t count = WXSIZEOF(k_acceptedNames);
    ASSERT_EQ(read.users.size(), count);
    ASSERT_EQ(read.providers.size(), count);
    ASSERT_EQ(read.rooms.size(), count);
    ASSERT_EQ(read.events.size(), count);
    for (size_t i = 0; i < count; ++i)
    {
        const wxString name = k_acceptedNames[i];
        SCOPED_TRACE(name.utf8_string());
        EXPECT_EQ(read.users[i]->name, name);
        EXPECT_EQ(read.providers[i]->name, name);
        EXPECT_EQ(read.rooms[i], name);
        EXPECT_EQ(read.events[i]->teacher, name);
        EXPECT_EQ(read.events[i]->user, read.users[i]); // the booking finds its teacher again
    }
    read.Clear();
    wxRemoveFile(path);
}
