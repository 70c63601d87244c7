// The labels page in a window of its own, hosted by a recording stand-in of the main window: the database
// at the first showing, the search, the formats, dragging labels onto the sheet and between its slots, the
// custom label, the safety data sheets, page setup and the command state.
#include "guitest.h"
#include "testusers.h"
#include "recordinghost.h"

#include "labels/labelchildview.h"
#include "labels/labeldialog.h"
#include "labels/labelformat.h"
#include "labels/labelheaderdialog.h"
#include "labels/labellayout.h"
#include "labels/labelimages.h"
#include "labels/labelslogic.h"
#include "labels/labelview.h"
#include "labels/pagesetupdialog.h"
#include "labels/pageview.h"
#include "model/document.h"
#include "model/productdatabase.h"
#include "platform/gui/openfile.h"
#include "platform/programfile.h"
#include "tests/model/filebytes.h"
#include "ui/dragdropwindow.h"
#include "tests/model/labelfixture.h"
#include "ui/ids.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
// Each test gets a new frame holding a fresh labels page. The current user is an administrator of
// level 2, and the format table is reset with index 3 chosen. TearDown puts back every global that
// the tests change: document, school, format table and margins, database images and label header.
class LabelsPage : public testing::Test
{
protected:
    void SetUp() override
    {
        // Rebuild the table before choosing the index, so that index 3 names the unedited format;
        // the status checks below expect it to be "Valdric 95 x 135 mm".
        InitLabelFormats();
        g_labelFormatIndex = 3;
        g_document.Clear();
        g_document.currentUser = AddUser("Administrateur", 2);
        // The frame is 1000 x 700 at the screen's corner; the resize test relies on the page
        // splitting its client width between the label view and the sheet.
        frame = new wxFrame(nullptr, wxID_ANY, "labels", wxPoint(0, 0), wxSize(1000, 700));
        page = new CLabelChildView(frame);
        // The frame must be on screen before the page is sized to its client area, or
        // GetClientSize would not reflect the shown frame.
        ASSERT_TRUE(guitest::ShowAndWait(frame));
        page->SetSize(frame->GetClientSize());
        page->Show();
        // The first showing of the page is what loads the database, so the tests wait until the
        // page is really visible and flush the events before reading it.
        ASSERT_TRUE(guitest::WaitFor([this] { return page->IsShownOnScreen(); }));
        guitest::Flush();
        labelView = page->GetLabelView();
        // The sheet is reached through the global page view, not through the page; TearDown checks
        // that this global is reset once the frame is gone.
        sheet = g_pageView;
        // Drag uses the system threshold so that the first move is enough to turn a press into a
        // drag.
        threshold = SystemDragThreshold();
    }
    void TearDown() override
    {
        // Destroy is deferred, so the flush lets the windows go before the global page view is
        // checked.
        frame->Destroy();
        guitest::Flush();
        EXPECT_EQ(nullptr, g_pageView);
        g_document.Clear();
        // Several tests write the school and the modified flag straight into the document; Clear
        // is followed by these resets so the next test starts from an empty school.
        g_document.school = CSchool();
        g_document.modified = false;
        InitLabelFormats();
        g_labelFormatIndex = 3;
        // The pictogram and damaged-database tests load images and tables from scratch folders;
        // clearing them here keeps those folders from leaking into other tests.
        ClearDatabaseImages();
        g_labelHeader.clear();
    }

    void Command(int id)
    {
        // The menu event goes straight to the page's handler and is processed synchronously, so
        // its effects, including any dialog or message box, have happened by the time Command
        // returns.
        wxCommandEvent event(wxEVT_MENU, id);
        page->GetEventHandler()->ProcessEvent(event);
    }
    void Search(const wxString& text)
    {
        // The search is driven as the Enter key in the search field, with the typed text carried
        // in the event's string.
        wxCommandEvent event(wxEVT_TEXT_ENTER, ID_SEARCH);
        event.SetString(text);
        page->GetEventHandler()->ProcessEvent(event);
    }
    // Searches for the text: the messages said so far, then forgotten so that the next search's stand alone.
    std::vector<wxString> SearchSays(guitest::CMessageBoxAnswerer& answerer, const wxString& text)
    {
        Search(text);
        const std::vector<wxString> said = answerer.Texts();
        answerer.messages.clear();
        return said;
    }
    // The latest command state that the recording host received; callers must make sure at least
    // one state was recorded.
    const CCommandState& LastState() const { return host.states.back(); }
    // A user of level 0 gives the command: refused with the access message, no dialog.
    void ExpectRefusedAtLevelZero(int id)
    {
        // The level-0 user stays current after this helper returns, so tests that go on set
        // another user first.
        g_document.currentUser = AddUser(wxS("Invité"), 0);
        guitest::CMessageBoxAnswerer answerer;
        // The script has no expected dialog, so if the refused command opened one the test would
        // fail.
        guitest::CDialogScript script; // any dialog fails the test
        Command(id);
        // Exactly one message: the refusal, with nothing said before or after it.
        ASSERT_EQ(1u, answerer.Texts().size());
        EXPECT_TRUE(answerer.Texts()[0].StartsWith(wxS("Vous ne disposez pas du niveau d'accès requis")));
    }

    // A point of the sheet view inside that slot, and the same point of the screen in the label view's pixels.
    wxPoint InSlot(int slot) const { return sheet->slots[slot].rect.GetPosition() + wxPoint(20, 20); }
    // The two views are separate windows, so a point of the sheet is passed through screen
    // coordinates to get the label view's pixels for a drop that is tracked by the label view.
    wxPoint SheetToLabelView(const wxPoint& point) const
    {
        return labelView->ScreenToClient(sheet->ClientToScreen(point));
    }
    // Press, move beyond the threshold, release at the end point (all in that window's pixels).
    void Drag(wxWindow* window, const wxPoint& from, const wxPoint& to)
    {
        guitest::LeftDown(window, from);
        // The first move goes only the threshold to the right, so the drag starts near the press
        // point before heading to the target.
        guitest::MoveTo(window, from + wxPoint(threshold.x, 0), true);
        guitest::MoveTo(window, to, true);
        guitest::LeftUp(window, to);
    }
    void DragShownLabelTo(int slot)
    {
        // The press lands 30 pixels inside the shown label's rectangle; the release point is the
        // sheet slot converted to the label view's pixels, since the label view receives the whole
        // gesture.
        Drag(labelView, labelView->labelRect.GetPosition() + wxPoint(30, 30), SheetToLabelView(InSlot(slot)));
    }
    // The names are returned as UTF-8 std::string, so cases can be written with u8 literals and
    // failures print readably.
    std::vector<std::string> SlotNames(int count) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(std::string(sheet->slots[i].name.utf8_str()));
        return names;
    }

    CRecordingHost host;
    wxFrame* frame = nullptr;
    CLabelChildView* page = nullptr;
    CLabelView* labelView = nullptr;
    CPageView* sheet = nullptr;
    wxSize threshold;
};
}

TEST_F(LabelsPage, FirstShowingLoadsTheDatabaseAndOffersItsKeys)
{
    // The shipped product table has more than 60 rows, and pictogram 1 and the logo are loaded on
    // the first showing.
    EXPECT_GT(g_productTable.GetNumberRows(), 60);
    EXPECT_TRUE(PictogramBitmap(1));
    EXPECT_TRUE(g_logoBitmap.IsOk());
    // The search keys were handed to the host as its completions. They include a name, an EC
    // number, and a key starting inside a name ("Hexane" from "n-Hexane").
    EXPECT_EQ(page->GetSearchKeys(), host.completions);
    EXPECT_NE(wxNOT_FOUND, host.completions.Index(wxS("Acétone")));
    EXPECT_NE(wxNOT_FOUND, host.completions.Index("200-662-2"));
    EXPECT_NE(wxNOT_FOUND, host.completions.Index("Hexane")) << "n-Hexane from its first two letters on";

    ASSERT_FALSE(host.states.empty());
    const CCommandState& state = LastState();
    // With no label shown yet, only print, format and search are enabled.
    EXPECT_TRUE(state.print && state.labelFormat && state.search);
    EXPECT_FALSE(state.customLabel || state.safetySheet || state.add || state.remove || state.exportFile);
    // The zoom is printed as a rounded percentage: a zoom of 0.734 gives lround(73.4) = 73, so
    // "Zoom: 73%".
    EXPECT_EQ(wxString::Format("Format: Valdric 95 x 135 mm, Zoom: %d%%",
                               static_cast<int>(std::lround(labelView->GetZoom() * 100))),
              state.status);

    // Shown again: nothing is loaded again.
    g_productTable.DeleteRows(1, g_productTable.GetNumberRows() - 1);
    page->Hide();
    page->Show();
    guitest::Flush();
    EXPECT_EQ(1, g_productTable.GetNumberRows());
}

TEST_F(LabelsPage, SearchFindsWholeKeysAndSaysWhenNothingMatches)
{
    // Found cases are matched case-insensitively, both by name and by EC number. A part of a name,
    // an empty text or a trailing space finds nothing and leaves the label unchanged.
    const struct
    {
        wxString text;
        wxString name; // empty: nothing found, the label shown stays
    } cases[] = {
        {wxS("ACÉTONE"), wxS("Acétone")}, {"203-777-6", "n-Hexane"},   {"hexane", "n-Hexane"},
        {"Dichloro", ""},                 {"", ""},                   {wxS("acétone "), ""},
    };
    // The name last found; after a failed search the label view must still show it.
    wxString shown;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.utf8_str());
        guitest::CMessageBoxAnswerer answerer;
        Search(c.text);
        if (c.name.empty())
        {
            ASSERT_EQ(1u, answerer.Texts().size());
            // The message quotes the text exactly as typed, so the empty and trailing-space cases
            // show "" and "acétone ".
            EXPECT_EQ(wxString::Format(wxS("Aucun résultat n'a été trouvé pour \"%s\"."), c.text), answerer.Texts()[0]);
        }
        else
        {
            EXPECT_TRUE(answerer.Texts().empty());
            shown = c.name;
            // A found product enables both the custom label and the safety sheet commands.
            EXPECT_TRUE(LastState().customLabel && LastState().safetySheet);
        }
        EXPECT_EQ(shown, labelView->label.name);
    }
    // The last found label is n-Hexane, and the failed searches after it did not change its
    // number.
    EXPECT_EQ("000107", labelView->label.number);
}

TEST_F(LabelsPage, AFormatWithFewerLabelsKeepsTheOthersForALargerOne)
{
    Search(wxS("Acétone"));
    // Slot 15 is filled so that a larger format, showing fewer slots, can be checked to keep
    // labels it does not show.
    for (int slot : {0, 1, 8, 15})
        sheet->slots[slot].Assign(labelView->label);
    Command(ID_LABEL_FORMAT_FIRST + FindLabelFormat("Valdric 185 x 135 mm"));
    // Switching to Valdric 185 x 135 selects table index 5, and the status names the new format.
    EXPECT_EQ(5, g_labelFormatIndex);
    EXPECT_EQ(wxString::Format("Format: Valdric 185 x 135 mm, Zoom: %d%%",
                               static_cast<int>(std::lround(labelView->GetZoom() * 100))),
              LastState().status);
    // Slot 1 is still on the sheet under the larger format, and slot 15 keeps its name even though
    // the test does not show it being drawn.
    EXPECT_EQ(&sheet->slots[1], sheet->LabelAt(InSlot(1)));
    EXPECT_EQ(wxS("Acétone"), sheet->slots[15].name);

    Command(ID_LABEL_FORMAT_FIRST + FindLabelFormat("Avery 105 x 35 mm"));
    // In Avery 105 x 35 the slots are numbered down the columns, 8 per column: slot 15 = 1 * 8 +
    // 7, column 1 row 7, and slot 8 = 1 * 8 + 0, column 1 row 0.
    EXPECT_EQ(&sheet->slots[15], sheet->LabelAt(InSlot(15))) << "column 1, row 7";
    EXPECT_EQ(&sheet->slots[8], sheet->LabelAt(InSlot(8))) << "column 1, row 0";
    EXPECT_EQ(wxS("Acétone"), sheet->slots[15].name);
}

TEST_F(LabelsPage, StatusFollowsTheLabelViewsZoomAfterAResize)
{
    const double before = labelView->GetZoom();
    // After a resize to 500 x 300, the label view and the sheet each get half the width, 250
    // pixels. The label view's zoom shrinks, and the status follows the new zoom.
    frame->SetClientSize(500, 300);
    page->SetSize(frame->GetClientSize());
    guitest::Flush();
    ASSERT_LT(labelView->GetZoom(), before);
    EXPECT_EQ(wxString::Format("Format: Valdric 95 x 135 mm, Zoom: %d%%",
                               static_cast<int>(std::lround(labelView->GetZoom() * 100))),
              LastState().status);
    EXPECT_EQ(wxRect(0, 0, 250, 300), labelView->GetRect());
    EXPECT_EQ(wxRect(250, 0, 250, 300), sheet->GetRect());
}

TEST_F(LabelsPage, DraggingTheShownLabelOntoTheSheet)
{
    Search(wxS("Acétone"));
    DragShownLabelTo(1);
    EXPECT_EQ(wxS("Acétone"), sheet->slots[1].name);
    EXPECT_EQ(wxS("Acétone"), labelView->label.name) << "the label view keeps its label";
    // The global drag label is reset once the drop ends.
    EXPECT_EQ(nullptr, g_dragLabel);

    // Onto a filled slot it replaces that slot's label; anywhere outside the slots it changes nothing.
    Search(wxS("Éthanol"));
    DragShownLabelTo(1);
    EXPECT_EQ(wxS("Éthanol"), sheet->slots[1].name);
    // Released on the label view itself, and then on the sheet at (2, 2), outside every slot:
    // neither drop fills a slot.
    Drag(labelView, labelView->labelRect.GetPosition() + wxPoint(30, 30), wxPoint(5, 5));
    Drag(labelView, labelView->labelRect.GetPosition() + wxPoint(30, 30), SheetToLabelView(wxPoint(2, 2)));
    EXPECT_EQ((std::vector<std::string>{"", u8"Éthanol", ""}), SlotNames(3));

    // No label shown: no drag starts.
    labelView->label.Clear();
    DragShownLabelTo(0);
    EXPECT_TRUE(sheet->slots[0].name.empty());
}

// A label that its format does not hold whole says so in the status, naming the product and the format,
// and again when it is dropped on the sheet; one that fits says nothing.
TEST_F(LabelsPage, ALabelTooLargeForItsFormatSaysSo)
{
    guitest::CMessageBoxAnswerer answerer;
    // n-Hexane fits the 95 x 135 format, so neither the status nor a message box says anything.
    Search("n-Hexane");
    DragShownLabelTo(0);
    guitest::Flush();
    EXPECT_FALSE(LastState().status.Contains(wxS("ne tient pas")));
    EXPECT_TRUE(answerer.Texts().empty());

    // The smaller Avery format cannot hold n-Hexane's label. The status becomes the format and
    // zoom, then the message, then the details of what was left out.
    Command(ID_LABEL_FORMAT_FIRST + FindLabelFormat("Avery 105 x 35 mm"));
    const wxString message = wxS("L'étiquette de n-Hexane ne tient pas entièrement sur le format Avery 105 x 35 mm: "
                                 "choisissez un format plus grand.");
    EXPECT_TRUE(LastState().status.StartsWith("Format: Avery 105 x 35 mm, Zoom: ")) << LastState().status;
    // Then what it leaves out: the precautionary statements by their codes.
    const wxString details = LabelFitDetails(labelView->label.FitCurrentFormat());
    EXPECT_TRUE(details.Contains(wxS("Conseils de prudence omis: P201, "))) << details;
    EXPECT_TRUE(LastState().status.EndsWith(message + " " + details)) << LastState().status;
    DragShownLabelTo(8);
    EXPECT_EQ("n-Hexane", sheet->slots[8].name);
    // The test waits for the message box instead of checking at once, because the box may come
    // only after the drop has returned.
    EXPECT_TRUE(guitest::WaitFor([&] { return !answerer.Texts().empty(); }));
    EXPECT_EQ(std::vector<wxString>{message + " " + details}, answerer.Texts());

    // A move on the sheet says nothing more; a label that fits clears the status.
    Drag(sheet, InSlot(8), InSlot(9));
    guitest::Flush();
    EXPECT_EQ(1u, answerer.Texts().size());
    Command(ID_LABEL_FORMAT_FIRST + FindLabelFormat("Valdric 185 x 135 mm"));
    // Acétone fits the larger format, and the status no longer carries the too-large message.
    Search(wxS("Acétone"));
    EXPECT_FALSE(LastState().status.Contains(wxS("ne tient pas"))) << LastState().status;
}

TEST_F(LabelsPage, MovingAndRemovingSheetLabels)
{
    Search(wxS("Acétone"));
    // Slot 0 holds a real label, while slot 1 has only a name; the moves below compare slot names
    // only.
    sheet->slots[0].Assign(labelView->label);
    sheet->slots[1].name = "B";
    const struct
    {
        const char* what;
        int from;
        wxPoint to;
        std::vector<std::string> after;
    } cases[] = {
        {"onto an empty slot: moved", 0, InSlot(9), {"", "B", "", "", "", "", "", "", "", u8"Acétone"}},
        {"onto its own slot: stays", 9, InSlot(9), {"", "B", "", "", "", "", "", "", "", u8"Acétone"}},
        {"onto a filled slot: replaces it", 9, InSlot(1), {"", u8"Acétone", "", "", "", "", "", "", "", ""}},
        {"outside the view: removed", 1, wxPoint(-50, 10), {"", "", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Drag(sheet, InSlot(c.from), c.to);
        EXPECT_EQ(c.after, SlotNames(10));
        EXPECT_EQ(nullptr, sheet->dragSource);
    }
}

TEST_F(LabelsPage, ADropBetweenTheLabelsRemovesIt)
{
    // In Avery 99,1 x 42,3, slot 8 is the top of the second column, just right of slot 0 across
    // the gap between columns.
    Command(ID_LABEL_FORMAT_FIRST + FindLabelFormat("Avery 99,1 x 42,3 mm"));
    sheet->slots[0].name = "A";
    const wxRect left = sheet->slots[0].rect, right = sheet->slots[8].rect;
    ASSERT_GT(right.x, left.GetRight() + 1) << "the 2.5 mm gap shows at this zoom";
    // The release is on the first pixel past slot 0's right edge, in the gap: the label is
    // removed, and the neighbouring slot is not filled.
    Drag(sheet, InSlot(0), wxPoint(left.GetRight() + 1, left.y + 10));
    EXPECT_TRUE(sheet->slots[0].name.empty());
    EXPECT_TRUE(sheet->slots[8].name.empty());
}

TEST_F(LabelsPage, EscapeAndClicksLeaveTheSheetAsItWas)
{
    Search(wxS("Acétone"));
    sheet->slots[0].name = "A";
    // Escape during a drag on the sheet: nothing moves, the release drops nothing.
    guitest::LeftDown(sheet, InSlot(0));
    guitest::MoveTo(sheet, InSlot(0) + wxPoint(threshold.x, 0), true);
    ASSERT_TRUE(sheet->IsDragging());
    // Escape ends the drag while the button is still down, so the later move and release over slot
    // 9 drop nothing.
    guitest::SendKeyDown(sheet, WXK_ESCAPE);
    EXPECT_EQ(nullptr, sheet->dragSource);
    guitest::MoveTo(sheet, InSlot(9), true);
    guitest::LeftUp(sheet, InSlot(9));
    EXPECT_EQ((std::vector<std::string>{"A", "", "", "", "", "", "", "", "", ""}), SlotNames(10));

    // A click on a sheet label leaves no drag source: the shown label dropped next lands as itself.
    guitest::LeftDown(sheet, InSlot(0));
    guitest::LeftUp(sheet, InSlot(0));
    EXPECT_EQ(nullptr, sheet->dragSource);
    DragShownLabelTo(9);
    EXPECT_EQ("A", sheet->slots[0].name);
    EXPECT_EQ(wxS("Acétone"), sheet->slots[9].name);
}

TEST_F(LabelsPage, TooltipNamesTheLabelUnderThePointer)
{
    Search(wxS("Acétone"));
    sheet->slots[0].name = "A";
    // Hovering a slot shows its name as a tooltip. A press of any button removes the tooltip, the
    // next move brings it back, and an empty slot shows none.
    guitest::MoveTo(sheet, InSlot(0));
    EXPECT_EQ("A", sheet->GetToolTipText());
    guitest::SendMouse(sheet, wxEVT_MIDDLE_DOWN, InSlot(0));
    EXPECT_TRUE(sheet->GetToolTipText().empty()) << "any button's press removes it";
    guitest::MoveTo(sheet, InSlot(0) + wxPoint(1, 1));
    EXPECT_EQ("A", sheet->GetToolTipText());
    guitest::MoveTo(sheet, InSlot(9));
    EXPECT_TRUE(sheet->GetToolTipText().empty());
    // The label view's tooltip names the label it shows.
    guitest::MoveTo(labelView, labelView->labelRect.GetPosition() + wxPoint(5, 5));
    EXPECT_EQ(wxS("Acétone"), labelView->GetToolTipText());
    // A press removes it; the next move brings it back.
    guitest::SendMouse(labelView, wxEVT_RIGHT_DOWN, labelView->labelRect.GetPosition() + wxPoint(5, 5));
    EXPECT_TRUE(labelView->GetToolTipText().empty());
    guitest::MoveTo(labelView, labelView->labelRect.GetPosition() + wxPoint(6, 6));
    EXPECT_EQ(wxS("Acétone"), labelView->GetToolTipText());
}

// "En-tête des étiquettes...": level 1, the dialog shows the text set, and OK after an edit keeps the
// new one for the options file.
TEST_F(LabelsPage, LabelHeaderIsASettingOfTheOptions)
{
    // The header command needs level 1: it is refused at level 0, then allowed for a level-1 user.
    ExpectRefusedAtLevelZero(ID_LABEL_HEADER);
    g_document.currentUser = AddUser("Professeur", 1);
    g_labelHeader = "Ancien";
    {
        guitest::CDialogScript script;
        script.Expect([](wxDialog* shown) {
            auto* dialog = dynamic_cast<CLabelHeaderDialog*>(shown);
            EXPECT_TRUE(dialog);
            if (!dialog)
                return wxID_CANCEL;
            EXPECT_EQ("Ancien", dialog->GetHeaderText()->GetValue());
            dialog->GetHeaderText()->SelectAll();
            // The typed text replaces the selection. Its trailing space is dropped when stored,
            // while the double space inside is kept.
            guitest::TypeText(dialog->GetHeaderText(), wxS("Labo de chimie  Tél.: 04 00 00 00 01 "));
            return wxID_OK;
        });
        Command(ID_LABEL_HEADER);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(wxS("Labo de chimie  Tél.: 04 00 00 00 01"), g_labelHeader);
    // One accepted edit reports one change of the options to the host.
    EXPECT_EQ(1, host.optionsChanged);

    // Cancelled, or OK without an edit: nothing changes.
    for (int answer : {wxID_CANCEL, wxID_OK})
    {
        guitest::CDialogScript script;
        script.Expect([answer](wxDialog* shown) {
            EXPECT_TRUE(dynamic_cast<CLabelHeaderDialog*>(shown));
            return answer;
        });
        Command(ID_LABEL_HEADER);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(1, host.optionsChanged);
}

TEST_F(LabelsPage, CustomLabelNeedsLevelOneAndKeepsItsSchool)
{
    Search(wxS("Acétone"));
    // The school is set on the document after the search, so the custom dialog is what copies it
    // into the label.
    g_document.school.name = wxS("Lycée Marie Curie");
    g_document.school.address = "1 rue des Sciences";
    g_document.school.tel = "01 23 45 67 89";

    ExpectRefusedAtLevelZero(ID_CUSTOM_LABEL);
    // The refused command left the shown label standard.
    EXPECT_FALSE(labelView->label.custom);

    // Level 1: the label takes what was typed, school included; the document's school is the administrator's.
    g_document.currentUser = AddUser("Professeur", 1);
    {
        guitest::CDialogScript script;
        script.Expect(guitest::AnswerDialog<CLabelDialog>([](CLabelDialog& dialog) {
            dialog.GetIdentificationText()->SetValue(wxS("Solution d'acétone"));
            dialog.GetQuantityText()->SetValue("250 mL");
            // Only the telephone is retyped; the school name comes from the document unchanged.
            dialog.GetSchoolTelText()->SelectAll();
            guitest::TypeText(dialog.GetSchoolTelText(), "04 00 00 00 00");
        }));
        Command(ID_CUSTOM_LABEL);
        EXPECT_TRUE(script.Done());
    }
    const CLabel& label = labelView->label;
    EXPECT_TRUE(label.custom);
    EXPECT_EQ(wxS("Solution d'acétone"), label.name);
    EXPECT_EQ("250 mL", label.quantity);
    // The label keeps the school name from the document and the typed telephone. The document
    // keeps its own telephone and is not marked modified.
    EXPECT_EQ(wxS("Lycée Marie Curie"), label.schoolName);
    EXPECT_EQ("04 00 00 00 00", label.schoolTel);
    EXPECT_EQ("01 23 45 67 89", g_document.school.tel);
    EXPECT_FALSE(g_document.modified);
    EXPECT_TRUE(LastState().customLabel);
    // A custom label has no safety sheet to show.
    EXPECT_FALSE(LastState().safetySheet);

    // Opened again on the custom label, the dialog shows the label's own school; a cancel changes nothing.
    g_document.school.tel = "09 99 99 99 99";
    {
        guitest::CDialogScript script;
        script.Expect(guitest::AnswerDialog<CLabelDialog>(
            [](CLabelDialog& dialog) {
                EXPECT_EQ("04 00 00 00 00", dialog.GetSchoolTelText()->GetValue());
                dialog.GetQuantityText()->SetValue("1 L");
            },
            wxID_CANCEL));
        Command(ID_CUSTOM_LABEL);
    }
    // The cancelled dialog's new quantity was not kept.
    EXPECT_EQ("250 mL", label.quantity);

    // Finding a product again makes a standard label.
    Search(wxS("Acétone"));
    EXPECT_FALSE(labelView->label.custom);
    EXPECT_TRUE(LastState().safetySheet);
}

TEST_F(LabelsPage, SafetyDataSheets)
{
    // Number 101: the shipped database has no sheet for it.
    Search(wxS("Acétone"));
    ASSERT_EQ("000101", labelView->label.number);
    // The sheet's file is named after the label's number under Base/FDS.
    const wxString path = ProgramFile("Base/FDS/000101.pdf");
    ASSERT_FALSE(wxFileName::FileExists(path));
    std::vector<wxString> opened;
    bool launches = true;
    // The launcher is replaced by one that records each file and succeeds or fails as the launches
    // flag says, filling in a reason on failure. The previous launcher is restored at the end.
    const FileLauncher previous = SetFileLauncher([&](const wxString& file, wxString& reason) {
        opened.push_back(file);
        if (!launches)
            reason = "aucune application";
        return launches;
    });
    {
        guitest::CMessageBoxAnswerer answerer;
        Command(ID_SAFETY_SHEET);
        ASSERT_EQ(1u, answerer.Texts().size());
        EXPECT_TRUE(answerer.Texts()[0].StartsWith(wxS("La Fiche de Données de Sécurité de ce produit n'est pas "
                                                     "disponible.")));
        // The missing file is named by its path relative to the program, between guillemets with
        // no-break spaces.
        EXPECT_NE(wxNOT_FOUND, answerer.Texts()[0].Find(wxS("«\u00A0Base/FDS/000101.pdf\u00A0»")))
            << answerer.Texts()[0].utf8_str();
        EXPECT_TRUE(opened.empty());
    }
    {
        // Saved on Windows, with its extension in capitals.
        const wxString shouting = ProgramFile("Base/FDS/000101.PDF");
        // Only the PDF header is written; the launcher is a recorder, so the content is never read
        // as a PDF.
        wxFFile(shouting, "wb").Write(std::string("%PDF-1.4\n"));
        guitest::CMessageBoxAnswerer answerer;
        Command(ID_SAFETY_SHEET);
        EXPECT_TRUE(answerer.Texts().empty());
        // The file found with the capital extension is the one handed to the launcher.
        EXPECT_EQ(std::vector<wxString>{shouting}, opened);
        wxRemoveFile(shouting);
        opened.clear();
    }
    {
        wxFFile sheetFile(path, "wb");
        sheetFile.Write(std::string("%PDF-1.4\n"));
    }
    {
        guitest::CMessageBoxAnswerer answerer;
        Command(ID_SAFETY_SHEET);
        EXPECT_TRUE(answerer.Texts().empty());
        EXPECT_EQ(std::vector<wxString>{path}, opened);

        // A failing launcher makes the command say that a PDF reader is needed, and the message
        // names no vendor.
        launches = false;
        Command(ID_SAFETY_SHEET);
        ASSERT_EQ(1u, answerer.Texts().size());
        EXPECT_TRUE(answerer.Texts()[0].StartsWith(wxS("L'affichage des Fiches de Données de Sécurité nécessite un "
                                                     "lecteur de fichiers PDF.")))
            << answerer.Texts()[0].utf8_str();
        EXPECT_EQ(wxNOT_FOUND, answerer.Texts()[0].Find("Adobe")) << "no product of any vendor";

        // Nothing for a custom label or without a label.
        labelView->label.custom = true;
        Command(ID_SAFETY_SHEET);
        labelView->label.Clear();
        Command(ID_SAFETY_SHEET);
        // Neither the custom label nor the cleared label adds a message or a launch: the two
        // launches are the successful one and the failed one.
        EXPECT_EQ(1u, answerer.Texts().size());
        EXPECT_EQ(2u, opened.size());
    }
    wxRemoveFile(path);
    SetFileLauncher(previous);
}

TEST_F(LabelsPage, PageSetupMovesTheGrid)
{
    const wxRect before = sheet->slots[0].rect;
    {
        guitest::CDialogScript script;
        // The callback clicks OK itself instead of running the dialog modally; it reports OK only
        // if the click stored the new left margin in the current format.
        script.Expect([](wxDialog* dialog) {
            auto* setup = dynamic_cast<CMyPageSetupDialog*>(dialog);
            EXPECT_TRUE(setup);
            if (!setup)
                return static_cast<int>(wxID_CANCEL);
            setup->GetLeftMarginCtrl()->SetValue("15");
            guitest::ClickButton(setup, wxID_OK);
            // The dialog never ran: what OK stored tells how it ended.
            return g_labelFormats[g_labelFormatIndex].left == 15 ? static_cast<int>(wxID_OK) : wxID_CANCEL;
        });
        Command(wxID_PAGE_SETUP);
        EXPECT_TRUE(script.Done());
    }
    // The margin went into format 3, the current one; options were reported changed once, and the
    // grid moved right without moving down.
    EXPECT_EQ(15, g_labelFormats[3].left);
    EXPECT_EQ(1, host.optionsChanged);
    EXPECT_GT(sheet->slots[0].rect.x, before.x);
    EXPECT_EQ(before.y, sheet->slots[0].rect.y);
}

TEST_F(LabelsPage, ALabelWhosePictogramDidNotLoadIsShownWithItsFileNamed)
{
    // A Base folder of its own, the flame's file empty, the exclamation mark's not an image at all.
    ScratchFolder base;
    // An empty file and a file holding only a GIF header both fail to load as JPEG pictograms, so
    // the load reports failure.
    base.Write("Pictogrammes/GHS02.jpg", "");
    base.Write("Pictogrammes/GHS07.jpg", "GIF89a");
    EXPECT_FALSE(LoadPictogramsFrom(base.File("Pictogrammes")));
    guitest::CMessageBoxAnswerer answerer;
    // The message lists both unreadable files by their paths relative to the program, and the
    // label is still shown.
    EXPECT_EQ(std::vector<wxString>{wxS("L'étiquette de Acétone est affichée sans certains de ses pictogrammes\u00A0: "
                                        "leurs images n'ont pas pu être lues (fichiers absents ou endommagés).\n"
                                        "Base/Pictogrammes/GHS02.jpg\nBase/Pictogrammes/GHS07.jpg\n\nRemettez ces "
                                        "fichiers en place avant d'imprimer l'étiquette.")},
              SearchSays(answerer, wxS("Acétone")));
    EXPECT_EQ(wxS("Acétone"), labelView->label.name) << "the label is shown all the same";
    // A product whose pictograms all loaded says nothing.
    ASSERT_TRUE(CLabel::LoadPictograms());
    EXPECT_TRUE(SearchSays(answerer, wxS("Acétone")).empty());
}

// A product whose pictogram code the damaged table does not hold is shown with the code named; a database
// whose products did not load says so when the search finds nothing.
TEST_F(LabelsPage, ADamagedDatabaseIsNamedAtTheSearch)
{
    CFixtureFolder base;
    // One product row with pictogram GHS05 and hazards H225 and H314. The expected message names
    // GHS05 and H314 but not H225, since it lists only codes the fixture's tables lack.
    base.WriteDatabase(u8"Index;Numéro;Nom;CE;CAS;Note;Pictogrammes;Mention;Dangers;P1;P2;P3;P4;P5\r\n"
                       u8";1;Acide;;;;GHS05;2;H225-H314;;;;;\r\n");
    ASSERT_TRUE(LoadProductTables(base.Path()));
    // The search list is rebuilt after the tables are reloaded, so "Acide" becomes a key.
    page->BuildSearchList();
    guitest::CMessageBoxAnswerer answerer;
    EXPECT_EQ(std::vector<wxString>{wxS("L'étiquette d'Acide est incomplète: la base de produits est endommagée.\n\n"
                                        "Codes absents des tables, pictogrammes omis ou mentions imprimées en code: "
                                        "GHS05, H314.\n\nRemettez en place les fichiers de la base avant d'imprimer "
                                        "l'étiquette.")},
              SearchSays(answerer, "Acide"));
    EXPECT_EQ("Acide", labelView->label.name);

    // An unclosed quote makes the precautionary table unreadable, so the load fails.
    base.Write("Prudence.csv", "Code;Conseil\r\nP210;\"Tenir\r\n");
    EXPECT_FALSE(LoadProductTables(base.Path()));
    page->BuildSearchList();
    // The failed search then lists the table files that could not be read, by their relative
    // paths.
    EXPECT_EQ(std::vector<wxString>{wxS("Aucun résultat n'a été trouvé pour \"Acide\".\n\nLa base de produits n'a pas "
                                        "pu être lue entièrement, les produits manquent peut-être:\n"
                                        "Base/Tables/Prudence.csv\nBase/Tables/Pictogrammes.csv\n"
                                        "Base/Tables/Produits CLP.csv")},
              SearchSays(answerer, "Acide"));
    // The shipped tables are reloaded so that later tests find the standard products again.
    ASSERT_TRUE(CLabel::LoadTables());
}
