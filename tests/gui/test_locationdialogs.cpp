// The rooms dialog, which works on a copy of the document's rooms, and the room dialog.
#include "guitest.h"

#include "model/document.h"
#include "platform/gui/listhelpers.h"
#include "stock/locationdialog.h"
#include "stock/locationsdialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <ostream>

// Lets GoogleTest print a wxString in a failed expectation as quoted UTF-8 text. GoogleTest finds
// PrintTo through the argument's namespace, which for wxString is the global one, so the function
// is defined there.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
// Copies the document's rooms, in their stored order, into a vector. A whole list can then be
// compared with one EXPECT_EQ and printed whole when it differs.
std::vector<wxString> Rooms()
{
    return std::vector<wxString>(g_document.rooms.begin(), g_document.rooms.end());
}

// Scripted answer for the next CLocationDialog shown: it types the name into the dialog's text
// box, then ends the dialog with code, OK unless told otherwise.
guitest::CDialogScript::Answer Name(const wxString& name, int code = wxID_OK)
{
    return guitest::AnswerDialog<CLocationDialog>(
        [name](CLocationDialog& room) { room.GetNameText()->SetValue(name); }, code);
}

// Each test starts from three rooms stored out of name order: "Salle B", "labo 2", "Salle A". The
// list's sorted order can then be told apart from the document's order, both before and after
// "OK".
class LocationDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared first, so that rooms left by an earlier test do not join the three.
        g_document.Clear();
        for (const char* room : {"Salle B", "labo 2", "Salle A"})
            g_document.rooms.Add(room);
        // Built only once the rooms are in the document, so its list starts with all three of
        // them.
        dialog = std::make_unique<CLocationsDialog>(nullptr);
        list = dialog->GetList();
    }
    void TearDown() override
    {
        // A script that still holds an expected dialog means that a button never opened it. It is
        // checked before the rooms dialog goes away.
        EXPECT_TRUE(script.Done()) << "a dialog expected was not shown";
        dialog.reset();
        g_document.Clear();
    }

    std::unique_ptr<CLocationsDialog> dialog;
    wxListCtrl* list = nullptr;
    guitest::CDialogScript script;
};
}

TEST_F(LocationDialogs, TheRoomDialogAsksForAName)
{
    // The room dialog's client size is given in dialog units: 258 x 60 converted to pixels, so it
    // grows with the dialog font.
    CLocationDialog room(nullptr, "Nouvelle salle");
    EXPECT_EQ(room.GetClientSize(), room.ConvertDialogToPixels(wxSize(258, 60)));
    EXPECT_EQ(room.GetName(), "Nouvelle salle");
    EXPECT_FALSE(room.IsModified());
    room.SetName("Labo 3");
    // Setting the name through SetName does not count as a change; only typing into the box does,
    // as the last check shows.
    EXPECT_FALSE(room.IsModified());
    // Empty and multi-line names are refused with a message. Blanks only and another room's name
    // pass with no message.
    const std::pair<const char*, wxString> cases[] = {
        {"", "Veuillez entrer un nom."},
        {"Salle\nC", wxS("Le nom ne peut contenir ni saut de ligne ni caractère de contrôle.")},
        {"   ", wxString()},
        {"Salle B", wxString()}, // another room's name passes
    };
    for (const auto& [name, message] : cases)
    {
        SCOPED_TRACE(name);
        room.GetNameText()->SetValue(name);
        // A fresh answerer for each case, so that Texts() holds only the boxes of that case.
        guitest::CMessageBoxAnswerer boxes;
        // CheckValues succeeds exactly when no message is expected. For example, "" fails with one
        // box, while "   " passes with none.
        EXPECT_EQ(room.CheckValues(), message.empty());
        EXPECT_EQ(boxes.Texts(), message.empty() ? std::vector<wxString>() : std::vector<wxString>{message});
    }
    EXPECT_TRUE(room.IsModified());
}

TEST_F(LocationDialogs, RoomsAreListedInNameOrderAndAnUnchangedOkKeepsTheDocumentsOrder)
{
    EXPECT_EQ(dialog->GetTitle(), "Salles");
    EXPECT_FALSE(list->HasFlag(wxLC_SINGLE_SEL));
    ASSERT_EQ(list->GetColumnCount(), 1);
    EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().x);
    EXPECT_EQ(guitest::ColumnTexts(list), (std::vector<wxString>{"labo 2", "Salle A", "Salle B"}));
    EXPECT_EQ(list->GetItemBackgroundColour(1), g_oddRowColour);
    EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "OK");

    // Without a selection "Supprimer" and "Propriétés" do nothing.
    guitest::CMessageBoxAnswerer boxes(wxYES);
    // No row is selected, so neither button asks anything. With the answerer set to Yes, a removal
    // would otherwise have been confirmed at once.
    guitest::ClickButton(dialog.get(), wxID_PROPERTIES);
    guitest::ClickButton(dialog.get(), wxID_REMOVE);
    EXPECT_TRUE(boxes.Texts().empty());

    guitest::ClickButton(dialog.get(), wxID_OK);
    // Nothing changed, so "OK" writes nothing back: the document keeps its own unsorted order and
    // is not marked modified.
    EXPECT_EQ(Rooms(), (std::vector<wxString>{"Salle B", "labo 2", "Salle A"}));
    EXPECT_FALSE(g_document.modified);
}

TEST_F(LocationDialogs, AddThenDeleteThenOkWritesTheSortedList)
{
    script.Expect(Name("Salle C"));
    guitest::ClickButton(dialog.get(), wxID_ADD);
    EXPECT_EQ(guitest::ColumnTexts(list), (std::vector<wxString>{"labo 2", "Salle A", "Salle B", "Salle C"}));
    EXPECT_EQ(CountSelectedRows(list), 0);
    // The document keeps its rooms until "OK".
    EXPECT_EQ(g_document.rooms.size(), 3u);
    EXPECT_FALSE(g_document.modified);

    // Row 3 is "Salle C", the last one in name order.
    guitest::SelectRow(list, 3);
    guitest::CMessageBoxAnswerer boxes(wxYES);
    guitest::ClickButton(dialog.get(), wxID_REMOVE);
    EXPECT_EQ(boxes.Texts(), std::vector<wxString>{"Voulez-vous vraiment supprimer la salle \"Salle C\"?"});
    EXPECT_TRUE(dialog->IsModified());
    // The removed row was the only one selected, so nothing is left to remove.
    EXPECT_FALSE(dialog->GetRemoveButton()->IsEnabled());

    guitest::ClickButton(dialog.get(), wxID_OK);
    // Once the list has changed, "OK" writes it back in the list's name order, not in the
    // document's old order.
    EXPECT_EQ(Rooms(), (std::vector<wxString>{"labo 2", "Salle A", "Salle B"}));
    EXPECT_TRUE(g_document.modified);
}

TEST_F(LocationDialogs, ARenamedRoomTakesItsPlaceAndOnlyOkWritesIt)
{
    // An article kept in "Salle A": the rename below leaves its location as it was.
    CArticle* beaker = new CArticle;
    beaker->location = "Salle A";
    g_document.stock.Add(beaker);

    // OK without a change in the room dialog changes nothing.
    guitest::SelectRow(list, 1);
    script.Expect([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), wxS("Propriétés de Salle A"));
        return wxID_OK;
    });
    guitest::ClickButton(dialog.get(), wxID_PROPERTIES);
    EXPECT_FALSE(dialog->IsModified());

    script.Expect(Name("Salle Z"));
    guitest::ClickButton(dialog.get(), wxID_PROPERTIES);
    // "Salle A" renamed to "Salle Z" moves to the end of the sorted list and stays selected there.
    EXPECT_EQ(guitest::ColumnTexts(list), (std::vector<wxString>{"labo 2", "Salle B", "Salle Z"}));
    EXPECT_EQ(list->GetItemState(2, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_TRUE(dialog->IsModified());

    // A second room of one name is kept too.
    script.Expect(Name("labo 2"));
    guitest::ClickButton(dialog.get(), wxID_ADD);
    guitest::ClickButton(dialog.get(), wxID_OK);
    // Names are not required to be unique: two "labo 2" rooms are both written.
    EXPECT_EQ(Rooms(), (std::vector<wxString>{"labo 2", "labo 2", "Salle B", "Salle Z"}));
    EXPECT_EQ(beaker->location, "Salle A");
}

TEST_F(LocationDialogs, CancelLeavesTheRoomsAndDeletingAllEmptiesThem)
{
    script.Expect(Name("Salle C"));
    guitest::ClickButton(dialog.get(), wxID_ADD);
    // Cancel drops the room that was added; the document's rooms and flag stay as they were.
    guitest::ClickButton(dialog.get(), wxID_CANCEL);
    EXPECT_EQ(Rooms(), (std::vector<wxString>{"Salle B", "labo 2", "Salle A"}));
    EXPECT_FALSE(g_document.modified);

    // A second rooms dialog, built from the document left untouched by the cancel.
    CLocationsDialog again(nullptr);
    wxListCtrl* rows = again.GetList();
    for (long row = 0; row < rows->GetItemCount(); ++row)
        guitest::SelectRow(rows, row);
    guitest::CMessageBoxAnswerer boxes(wxYES);
    // A Delete key in the list, with no row index, removes every selected row after one question
    // in the plural.
    guitest::SendListEvent(rows, wxEVT_LIST_KEY_DOWN, -1, WXK_DELETE);
    EXPECT_EQ(boxes.Texts(), std::vector<wxString>{wxS("Voulez-vous vraiment supprimer les salles sélectionnées?")});
    EXPECT_EQ(rows->GetItemCount(), 0);
    guitest::ClickButton(&again, wxID_OK);
    EXPECT_TRUE(g_document.rooms.empty());
    EXPECT_TRUE(g_document.modified);
}
