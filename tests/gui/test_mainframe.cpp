/*
 * Tests for the main window and the helpers it is built on. Pure functions (the bars' layout, a
 * saved place brought back on screen, the recent-files rules, access levels, the image preload)
 * are checked with worked cases. The MainFrame fixture builds a CMainFrame from reset options and
 * drives it as a user would: menu commands go straight to its event handler, tabs are picked
 * through the tab bar, and modal dialogs and message boxes are answered by guitest scripts and
 * answerers. Files for opening, saving, read-only, locked and changed-behind-its-back cases are
 * written to fresh temporary folders through the global g_document, which every test restores.
 */
#include "guitest.h"
#include "testusers.h"

#include "../model/filebytes.h"

#include "labels/labelchildview.h"
#include "labels/labelformat.h"
#include "labels/labelview.h"
#include "model/document.h"
#include "platform/gui/imagepreload.h"
#include "shell/identdialog.h"
#include "shell/mainframe.h"
#include "shell/mainlayout.h"
#include "shell/options.h"
#include "shell/recentfiles.h"
#include "ui/access.h"
#include "ui/filechooser.h"
#include "ui/ids.h"
#include "ui/searchbox.h"
#include "ui/statusbar.h"
#include "ui/tabbar.h"
#include "ui/toolbar.h"

#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/utils.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// File-menu items whose enabled state follows a CCommandState. The command-state test turns them
// all on, then all off.
const std::vector<int> k_stateMenuItems = {ID_IMPORT, ID_EXPORT, ID_ORDER_FORM, wxID_PAGE_SETUP, wxID_PRINT};
// Command-bar tools driven by the same state; print appears in both lists, as a menu item and as a
// tool.
const std::vector<int> k_stateTools = {wxID_PRINT,       wxID_ADD,         wxID_REMOVE,         ID_VIEW_MENU,
                                       ID_ADD_TO_BASKET, ID_LABEL_FORMAT_MENU, ID_CUSTOM_LABEL, ID_SAFETY_SHEET};

// One line per item: "id kind label" (kind: - normal, o radio, * checked radio, > submenu, | separator).
std::vector<std::string> DescribeMenu(wxMenu* menu)
{
    std::vector<std::string> lines;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
        {
            lines.push_back("|");
            continue;
        }
        // Kind marks: "-" for a normal item, ">" for a submenu, and "o" or "*" for a radio item
        // that is unchecked or checked.
        std::string kind = "-";
        if (item->IsSubMenu())
            kind = ">";
        else if (item->GetKind() == wxITEM_RADIO)
            kind = item->IsChecked() ? "*" : "o";
        // A submenu is written as "sub", so the expected lines do not depend on the id it gets.
        const std::string id = item->IsSubMenu() ? "sub" : std::to_string(item->GetId());
        lines.push_back(id + " " + kind + " " + item->GetItemLabelText().utf8_string());
        // Every item is also required to have no help text and no keyboard shortcut.
        EXPECT_TRUE(item->GetHelp().empty()) << lines.back();
        // wxMenuItem::GetAccel returns a new entry owned by the caller, which is why it is deleted
        // here.
        wxAcceleratorEntry* accel = item->GetAccel();
        EXPECT_EQ(accel, nullptr) << lines.back() << " has a shortcut";
        delete accel;
    }
    return lines;
}

// Looks up a tool by id among the bar's tools. An unknown id records a failure and reads as
// disabled, so the test goes on.
bool ToolEnabled(CMyToolBar* bar, int id)
{
    for (const auto& tool : bar->GetTools())
        if (tool->id == id)
            return tool->enabled;
    ADD_FAILURE() << "no tool " << id;
    return false;
}

class MainFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        // Options are reset, so that recent files, the placement or the changed flag from another
        // test do not leak in.
        g_options = COptions();
        InitLabelFormats();
        // Index 3 is the fourth label format, the one the menus test expects checked.
        g_labelFormatIndex = 3;
        frame = new CMainFrame("Tessaroc", wxDefaultPosition, wxSize(800, 600));
        ASSERT_TRUE(guitest::ShowAndWait(frame));
        guitest::Flush();
    }
    void TearDown() override
    {
        // The modified flag is cleared so that the document's state does not carry into the next
        // test.
        g_document.modified = false;
        frame->Destroy();
        guitest::Flush();
        // Reset again after the window is gone, so that recent files added by this test do not
        // reach the next one.
        g_options = COptions();
    }

    // Sends a menu command to the frame's handler, as choosing it from a menu would, without
    // opening any menu.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    // The close box's request; true when the window refused it.
    bool CloseVetoed()
    {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
        close.SetEventObject(frame);
        // Only a close that can be vetoed lets the window refuse it; otherwise the close would
        // have to go ahead.
        close.SetCanVeto(true);
        frame->GetEventHandler()->ProcessEvent(close);
        return close.GetVeto();
    }
    // Opens the file, which must fail: the messages said meanwhile.
    std::vector<wxString> MessagesOfRefusedOpen(const wxString& path)
    {
        // Every message box shown during the open is caught and recorded; its text is returned to
        // the test.
        guitest::CMessageBoxAnswerer boxes;
        EXPECT_FALSE(frame->OpenDocument(path)) << path.utf8_str().data();
        return boxes.Texts();
    }

    // As a click on the tab does: the tab bar selects it and sends its click.
    void ChooseTab(int id)
    {
        // A tab id that matches no tab selects nothing.
        for (const auto& tab : frame->GetTabBar()->GetTabs())
            if (tab->id == id)
                frame->GetTabBar()->SelectTab(tab.get());
    }

    CMainFrame* frame = nullptr;
};
}

TEST(MainLayout, Arithmetic)
{
    struct Case
    {
        const char* what;
        CMainLayoutInput in;
        wxRect search, page, status;
    };
    // First case, traced: the bars of 40, 30 and 36 put the page at y 106. The status bar takes
    // the last 22 of 600, at 578, which leaves 472 for the page. The search box is 256 wide and 4
    // from the right edge: 800 - 4 - 256 = 540. It is centred in the 36-pixel command bar, in that
    // bar's coordinates: (36 - 24) / 2 = 6.
    const Case cases[] = {
        {"normal", {800, 600, 40, 30, 36, 22, 300, 24}, {540, 6, 256, 24}, {0, 106, 800, 472}, {0, 578, 800, 22}},
        {"very wide: 256 at most, 4 from the right", {3000, 600, 40, 30, 36, 22, 300, 24}, {2740, 6, 256, 24},
         {0, 106, 3000, 472}, {0, 578, 3000, 22}},
        {"narrower than the tools", {200, 600, 40, 30, 36, 22, 300, 24}, {196, 6, 0, 24}, {0, 106, 200, 472},
         {0, 578, 200, 22}},
        {"below 8 pixels", {6, 600, 40, 30, 36, 22, 300, 24}, {4, 6, 0, 24}, {0, 106, 6, 472}, {0, 578, 6, 22}},
        {"shorter than the bars", {800, 100, 40, 30, 36, 22, 300, 24}, {540, 6, 256, 24}, {0, 106, 800, 0},
         {0, 106, 800, 22}},
        {"taller than the bars, shorter than the status bar too", {300, 120, 40, 30, 36, 22, 300, 24},
         {296, 6, 0, 24}, {0, 106, 300, 0}, {0, 106, 300, 22}},
        {"search box taller than its bar", {800, 600, 40, 30, 20, 22, 300, 31}, {540, 0, 256, 31}, {0, 90, 800, 488},
         {0, 578, 800, 22}},
        {"odd difference truncated", {800, 600, 0, 0, 35, 0, 0, 24}, {540, 5, 256, 24}, {0, 35, 800, 565},
         {0, 600, 800, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CMainLayout layout = ComputeMainLayout(c.in);
        EXPECT_EQ(layout.topBar, wxRect(0, 0, c.in.width, c.in.topHeight));
        EXPECT_EQ(layout.tabBar, wxRect(0, c.in.topHeight, c.in.width, c.in.tabHeight));
        EXPECT_EQ(layout.commandBar, wxRect(0, c.in.topHeight + c.in.tabHeight, c.in.width, c.in.commandHeight));
        EXPECT_EQ(layout.searchBox, c.search);
        EXPECT_EQ(layout.page, c.page);
        EXPECT_EQ(layout.statusBar, c.status);
    }
}

TEST(MainLayout, SavedPlaceOffEveryDisplayComesBack)
{
    // The primary display is 1280 x 1024; the second one starts right of it, at x 1280.
    const wxRect displays[] = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    struct Case
    {
        const char* what;
        wxRect saved;
        int count;
        wxRect expected;
    };
    // Worked numbers: with the second display gone, an 800 x 600 window is centred on the primary
    // one, at (1280 - 800) / 2 = 240 and (1024 - 600) / 2 = 212. A window far away and larger than
    // any display takes the primary display's whole rectangle. A position of -1, -1 is kept as it
    // stands. A size that is not positive becomes 800 x 600 at the saved position.
    const Case cases[] = {
        {"on the primary display", {100, 50, 800, 600}, 2, {100, 50, 800, 600}},
        {"partly off, still visible", {-300, -20, 800, 600}, 2, {-300, -20, 800, 600}},
        {"on the second display", {2000, 100, 800, 600}, 2, {2000, 100, 800, 600}},
        {"left to the system", {-1, -1, 800, 600}, 2, {-1, -1, 800, 600}},
        {"second display gone", {2000, 100, 800, 600}, 1, {240, 212, 800, 600}},
        {"far away and too large", {-9000, 9000, 2000, 1200}, 2, {0, 0, 1280, 1024}},
        {"no size", {10, 10, 0, -5}, 2, {10, 10, 800, 600}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BringOnScreen(c.saved, displays, c.count), c.expected);
    }
}

TEST(RecentFiles, Rules)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> before;
        const char* added;
        bool changed;
        std::vector<const char*> after;
    };
    const std::vector<const char*> nine = {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"};
    const std::vector<const char*> ten = {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"};
    // The list holds nine paths at most, newest first. A path already present moves to the front,
    // and letter case makes a different path. AddRecentPath reports true only when the list
    // changed, so re-adding the first entry gives false. A list of ten read from a file is cut to
    // nine as well.
    const Case cases[] = {
        {"first entry", {}, "/a.tqx", true, {"/a.tqx"}},
        {"already first", {"/a.tqx", "/b.tqx"}, "/a.tqx", false, {"/a.tqx", "/b.tqx"}},
        {"found further down: moved", {"/a.tqx", "/b.tqx"}, "/b.tqx", true, {"/b.tqx", "/a.tqx"}},
        {"another letter case is another file", {"/x/labo.tqx", "/b.tqx"}, "/x/Labo.tqx", true,
         {"/x/Labo.tqx", "/x/labo.tqx", "/b.tqx"}},
        {"tenth distinct file: the oldest leaves", nine, "/new", true,
         {"/new", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
        {"ten read from the file, one moved up", ten, "/10", true,
         {"/10", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxArrayString list;
        for (const char* path : c.before)
            list.Add(path);
        EXPECT_EQ(AddRecentPath(list, c.added), c.changed);
        ASSERT_EQ(list.size(), c.after.size());
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], c.after[i]) << i;
    }
    // The menu text is the file name alone, with "&" doubled so that the menu shows it instead of
    // taking it as a mnemonic.
    EXPECT_EQ(RecentFileMenuText("/home/prof/R&D/Chimie & co.tqx"), "Chimie && co.tqx");
}

TEST(AccessCheck, LevelsAgainstRequirements)
{
    g_document.Clear();
    CUser* user = AddUser("Test", 0);
    const wxString refusal = wxS("Vous ne disposez pas du niveau d'accès requis pour utiliser cette fonctionnalité. "
                                 "Veuillez contacter un administrateur du logiciel Tessaroc.");
    // With no current user, every requirement is refused, even level 0: the -1 row expects a
    // refusal for required 0, since -1 >= 0 is false.
    for (int level = -1; level <= 2; ++level) // -1: no current user
    {
        for (int required = 0; required <= 2; ++required)
        {
            SCOPED_TRACE(testing::Message() << "level " << level << ", required " << required);
            // The account's level is never negative; the "no user" case comes from currentUser
            // being null, not from the level.
            user->level = level < 0 ? 0 : level;
            g_document.currentUser = level < 0 ? nullptr : user;
            guitest::CMessageBoxAnswerer boxes;
            const bool allowed = level >= required;
            EXPECT_EQ(CheckAccessLevel(required), allowed);
            // Exactly one message box for a refusal and none for a pass; the text is checked only
            // when one is expected.
            ASSERT_EQ(boxes.Texts().size(), allowed ? 0u : 1u);
            if (!allowed)
            {
                EXPECT_EQ(boxes.Texts()[0], refusal);
            }
        }
    }
    g_document.Clear();
}

TEST_F(MainFrame, Menus)
{
    const std::vector<std::string> file = {
        "5002 - Nouveau", "5000 - Ouvrir...", "5003 - Enregistrer", "5004 - Enregistrer sous...", "|",
        "6399 - Importer...", "6400 - Exporter...", "|", "6401 - Enregistrer un bon de commande...", "|",
        "5012 - Mise en page...", "5010 - Imprimer...", "|", "sub > Fichiers récents", "|", "5006 - Quitter"};
    // Ids and labels are fixed. The recent files are a submenu, and the separators are checked
    // where they stand.
    EXPECT_EQ(DescribeMenu(frame->GetFileMenu()), file);
    const std::vector<std::string> tools = {"6500 - Etablissement...", "6501 - Salles...", "|", "6504 - Utilisateurs...",
                                            "6503 - Changer d'utilisateur...", "|", "6502 - Fournisseurs..."};
    EXPECT_EQ(DescribeMenu(frame->GetToolsMenu()), tools);
    const std::vector<std::string> help = {"5015 - Aide", "|", "5014 - À propos de Tessaroc"};
    EXPECT_EQ(DescribeMenu(frame->GetHelpMenu()), help);
    // Label formats are radio items with the fourth one checked (index 3, set in SetUp), followed
    // by the header command.
    const std::vector<std::string> formats = {
        "6099 o Valdric 120 x 29 mm", "6100 o Valdric 140 x 55 mm", "6101 o Valdric 135 x 95 mm",
        "6102 * Valdric 95 x 135 mm", "6103 o Valdric 185 x 65 mm", "6104 o Valdric 185 x 135 mm",
        "6105 o Avery 105 x 35 mm",   "6106 o Avery 99,1 x 42,3 mm", "6107 o Avery 99,1 x 57 mm",
        "6108 o Avery 99,1 x 67,7 mm", "|", "6603 - En-tête des étiquettes..."};
    EXPECT_EQ(DescribeMenu(frame->GetLabelFormatMenu()), formats);
    // The view menu's radio pair starts on the week.
    const std::vector<std::string> view = {"6700 o Jour", "6701 * Semaine"};
    EXPECT_EQ(DescribeMenu(frame->GetViewMenu()), view);
    EXPECT_EQ(frame->GetFileMenu()->FindItem(wxS("Fichiers récents")) != wxNOT_FOUND, true);
}

TEST_F(MainFrame, RecentFilesMenu)
{
    wxMenu* recent = frame->GetRecentFilesMenu();
    // With no recent file, the submenu shows one disabled placeholder under wxID_FILE1.
    ASSERT_EQ(recent->GetMenuItemCount(), 1u);
    EXPECT_EQ(recent->FindItemByPosition(0)->GetId(), wxID_FILE1);
    EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabelText(), wxS("Aucun fichier récent"));
    EXPECT_FALSE(recent->IsEnabled(wxID_FILE1));

    for (int i = 0; i < 10; ++i)
        g_options.recent.Add(wxString::Format("/labo/%s/R&D %d.tqx", i % 2 ? "b" : "a", i % 2));
    frame->UpdateRecentFilesMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 10u);
    for (size_t i = 0; i < 10; ++i)
    {
        wxMenuItem* item = recent->FindItemByPosition(i);
        // GetItemLabelText strips mnemonics, so the doubled "&&" reads back as a single "&".
        EXPECT_EQ(item->GetItemLabelText(), wxString::Format("R&D %d.tqx", static_cast<int>(i % 2))) << i;
        EXPECT_TRUE(item->IsEnabled()) << i;
        if (i < 9)
        {
            // wx has ids only from wxID_FILE1 to wxID_FILE9, so the tenth entry gets an id outside
            // that range.
            EXPECT_EQ(item->GetId(), wxID_FILE1 + static_cast<int>(i));
        }
        else
        {
            EXPECT_TRUE(item->GetId() < wxID_FILE1 || item->GetId() > wxID_FILE9);
        }
    }
    // Rebuilding the menu does not count as a change to the options.
    EXPECT_FALSE(g_options.changed);
}

TEST_F(MainFrame, VanishedRecentFileIsOfferedForRemoval)
{
    g_options.recent.Add("/nowhere/Disparu.tqx");
    g_options.recent.Add("/nowhere/Autre.tqx");
    frame->UpdateRecentFilesMenu();
    g_document.modified = true; // not asked about: nothing is opened
    const wxString question =
        wxS("Le fichier Disparu.tqx est introuvable.\r\nVoulez-vous le retirer de la liste des fichiers récents?");
    {
        guitest::CMessageBoxAnswerer boxes(wxNO);
        // Choosing a file that no longer exists asks only whether to drop it. The save question
        // for the modified document does not come first.
        Command(wxID_FILE1);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], question);
        EXPECT_EQ(g_options.recent.size(), 2u);
        // Answering No keeps the entry, and the options are not marked changed.
        EXPECT_FALSE(g_options.changed);
    }
    {
        guitest::CMessageBoxAnswerer boxes(wxYES);
        // Answering Yes removes the entry, marks the options changed and rebuilds the menu:
        // "Autre.tqx" is now its only item.
        Command(wxID_FILE1);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        ASSERT_EQ(g_options.recent.size(), 1u);
        EXPECT_EQ(g_options.recent[0], "/nowhere/Autre.tqx");
        EXPECT_TRUE(g_options.changed);
        EXPECT_EQ(frame->GetRecentFilesMenu()->GetMenuItemCount(), 1u);
        EXPECT_EQ(frame->GetRecentFilesMenu()->FindItemByPosition(0)->GetItemLabelText(), "Autre.tqx");
    }
}

TEST_F(MainFrame, StartsWithANewDocumentOnTheCalendar)
{
    EXPECT_EQ(frame->GetTitle(), "Sans titre.tqx - Tessaroc");
    EXPECT_FALSE(frame->GetIcons().IsEmpty()); // from Images/appli2.ico
    // A new document has one built-in administrator at level 2, already logged in, and one
    // provider.
    ASSERT_EQ(g_document.users.size(), 1u);
    EXPECT_EQ(g_document.currentUser, g_document.users[0]);
    EXPECT_EQ(g_document.currentUser->name, "Administrateur");
    EXPECT_EQ(g_document.currentUser->level, 2);
    ASSERT_EQ(g_document.providers.size(), 1u);

    EXPECT_EQ(frame->GetActivePage(), frame->GetPage(PAGE_CALENDAR));
    // Only the calendar page is shown, and it fills the page rectangle the layout gives.
    for (int i = 0; i < PAGE_COUNT; ++i)
        EXPECT_EQ(frame->GetPage(i)->IsShown(), i == PAGE_CALENDAR) << i;
    EXPECT_EQ(frame->GetPage(PAGE_CALENDAR)->GetRect(), frame->GetPageRect());
    EXPECT_EQ(frame->GetCustomStatusBar()->text, wxS("0 évènements."));

    CMyToolBar* bar = frame->GetCommandBar();
    // The calendar allows adding and the view menu only. Removing, printing and label formats stay
    // off, and so does the search box.
    EXPECT_TRUE(ToolEnabled(bar, wxID_ADD));
    EXPECT_TRUE(ToolEnabled(bar, ID_VIEW_MENU));
    EXPECT_FALSE(ToolEnabled(bar, wxID_REMOVE));
    EXPECT_FALSE(ToolEnabled(bar, wxID_PRINT));
    EXPECT_FALSE(ToolEnabled(bar, ID_LABEL_FORMAT_MENU));
    EXPECT_FALSE(frame->GetFileMenu()->IsEnabled(wxID_PRINT));
    EXPECT_FALSE(frame->GetSearchBox()->IsEnabled());
    EXPECT_EQ(frame->GetSearchBox()->GetToolTipText(), wxS("Entrez le nom ou le numéro CE de l'étiquette à rechercher"));
    EXPECT_TRUE(frame->GetSearchBox()->GetValue().empty());
}

namespace
{
// Every image of the bars, as pixels: the backgrounds, then each tool's and tab's states.
std::vector<wxImage> BarImages(CMainFrame* frame)
{
    std::vector<wxImage> images;
    // An image that is not valid is stored as an empty wxImage, so that the lists of two windows
    // line up index by index.
    auto add = [&images](const wxBitmap& bitmap) { images.push_back(bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage()); };
    // Fixed order: each bar's background and then four states per tool; the tab bar's background
    // and then three states per tab; last, the status bar's background.
    for (CMyToolBar* bar : {frame->GetTopBar(), frame->GetCommandBar()})
    {
        add(bar->background);
        for (const auto& tool : bar->GetTools())
            for (const wxBitmap* bitmap : {&tool->bitmap, &tool->hoverBitmap, &tool->pressedBitmap, &tool->disabledBitmap})
                add(*bitmap);
    }
    add(frame->GetTabBar()->background);
    for (const auto& tab : frame->GetTabBar()->GetTabs())
        for (const wxBitmap* bitmap : {&tab->bitmap, &tab->hoverBitmap, &tab->selectedBitmap})
            add(*bitmap);
    add(frame->GetCustomStatusBar()->background);
    return images;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // Two invalid images count as equal; an invalid one never equals a valid one.
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    // RGB data takes three bytes a pixel and alpha one; alpha is compared only when both images
    // have it.
    const size_t pixels = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    return a.GetSize() == b.GetSize() && a.HasAlpha() == b.HasAlpha() &&
           std::equal(a.GetData(), a.GetData() + 3 * pixels, b.GetData()) &&
           (!a.HasAlpha() || std::equal(a.GetAlpha(), a.GetAlpha() + pixels, b.GetAlpha()));
}
}

// The start decodes the bars' images on a worker thread: a window built meanwhile takes every one of
// them and shows exactly what it reads from the files without the preload.
TEST_F(MainFrame, PreloadedBarImagesAreTheFilesOwn)
{
    // Every bar image has a path, and each one must exist before the preload test means anything.
    const std::vector<wxString> paths = CMainFrame::BarImagePaths();
    ASSERT_EQ(paths.size(), 60u);
    for (const wxString& path : paths)
        EXPECT_TRUE(wxFileName::FileExists(path)) << path;
    PreloadImages(paths);
    // Built while the preload is still running, so that it takes the decoded images instead of
    // reading the files.
    CMainFrame* preloaded = new CMainFrame("Tessaroc", wxDefaultPosition, wxSize(800, 600));
    wxBitmap left;
    // TakePreloadedImage fails for every path, because the new window has already taken each of
    // them.
    for (const wxString& path : paths)
        EXPECT_FALSE(TakePreloadedImage(path, left)) << path << " was not taken by the window";
    EndImagePreload();

    // The fixture's window was built with no preload: its images are the ones read from the files.
    const std::vector<wxImage> read = BarImages(frame);
    const std::vector<wxImage> taken = BarImages(preloaded);
    ASSERT_EQ(taken.size(), read.size());
    // As many valid images as paths, so every bitmap in the bars is accounted for.
    EXPECT_EQ(std::count_if(read.begin(), read.end(), [](const wxImage& image) { return image.IsOk(); }),
              static_cast<long>(paths.size()));
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(SamePixels(taken[i], read[i])) << "image " << i;
    preloaded->Destroy();
    guitest::Flush();
}

// Only the files given are taken, each once, until the preload ends; one that cannot be decoded is left
// to the caller, who reads it as without the preload.
TEST(ImagePreload, TakesOnlyItsFilesOnce)
{
    // The first and last bar images: only the first is given to the preload, so the last one is
    // "other".
    const wxString present = CMainFrame::BarImagePaths().front();
    const wxString missing = wxFileName::GetTempDir() + "/tessaroc-no-such-image.png";
    const wxString other = CMainFrame::BarImagePaths().back();
    PreloadImages({missing, present});
    wxBitmap bitmap;
    // A file that was not preloaded is never handed out.
    EXPECT_FALSE(TakePreloadedImage(other, bitmap));
    // A file that cannot be decoded is not handed out either; the caller reads it itself.
    EXPECT_FALSE(TakePreloadedImage(missing, bitmap));
    ASSERT_TRUE(TakePreloadedImage(present, bitmap));
    EXPECT_TRUE(SamePixels(bitmap.ConvertToImage(), wxBitmap(present, wxBITMAP_TYPE_PNG).ConvertToImage()));
    // Each file is handed out once; a second take fails.
    EXPECT_FALSE(TakePreloadedImage(present, bitmap));
    // A second preload of a file that is then ended before anyone takes it leaves nothing to take.
    PreloadImages({present});
    EndImagePreload();
    EXPECT_FALSE(TakePreloadedImage(present, bitmap));
}

TEST_F(MainFrame, LayoutFollowsTheClientSize)
{
    frame->SetClientSize(900, 500);
    guitest::WaitFor([this] { return frame->GetClientSize() == wxSize(900, 500); });
    // Called directly, so that the check does not depend on the size event having been handled
    // yet.
    frame->LayoutChildren();
    // The inputs are the children's actual sizes, so the expected rectangles come from the same
    // function the frame uses.
    CMainLayoutInput in;
    in.width = 900;
    in.height = 500;
    in.topHeight = frame->GetTopBar()->GetSize().y;
    in.tabHeight = frame->GetTabBar()->GetSize().y;
    in.commandHeight = frame->GetCommandBar()->GetSize().y;
    in.statusHeight = frame->GetCustomStatusBar()->GetSize().y;
    in.toolsWidth = frame->GetCommandBar()->toolsWidth;
    in.searchHeight = frame->GetSearchBox()->GetSize().y;
    EXPECT_GT(in.topHeight, 0);
    EXPECT_GT(in.tabHeight, 0);
    EXPECT_GT(in.commandHeight, 0);
    EXPECT_GT(in.statusHeight, 0);
    const CMainLayout layout = ComputeMainLayout(in);
    EXPECT_EQ(frame->GetCommandBar()->GetRect(), layout.commandBar);
    EXPECT_EQ(frame->GetSearchBox()->GetRect(), layout.searchBox);
    EXPECT_EQ(frame->GetActivePage()->GetRect(), layout.page);
    EXPECT_EQ(frame->GetCustomStatusBar()->GetRect(), layout.statusBar);
}

// GTK does not follow an empty size: the page would go on drawing its list and panel over the status bar
// and keep their old widths.
TEST_F(MainFrame, AVeryShortWindowDrawsNoPage)
{
    // The stock page, whose first child is its list.
    ChooseTab(ID_TAB_STOCK);
    wxWindow* page = frame->GetActivePage();
    wxWindow* list = page->GetChildren().front();
    auto widget = [](wxWindow* window) { return static_cast<GtkWidget*>(window->GetHandle()); };
    auto allocation = [&widget](wxWindow* window) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget(window), &a);
        return wxRect(a.x, a.y, a.width, a.height);
    };
    // Short sizes alternate with tall ones, to show that the page comes back and that the list
    // takes the new width.
    for (const wxSize& size : {wxSize(300, 132), wxSize(200, 120), wxSize(640, 400), wxSize(300, 132), wxSize(700, 500)})
    {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        frame->SetClientSize(size);
        guitest::WaitFor([&] { return frame->GetClientSize() == size; });
        guitest::WaitFor([] { return false; }, 300); // GTK allocates at its next frame
        const wxRect status = frame->GetCustomStatusBar()->GetRect();
        // The status bar always starts on the line under the page rectangle, even when that
        // rectangle has no height.
        EXPECT_EQ(status.y, frame->GetPageRect().GetBottom() + 1);
        if (frame->GetPageRect().height == 0)
        {
            // A page of height 0 must not be drawable. Otherwise it would keep its old allocation
            // and paint over the status bar.
            EXPECT_FALSE(gtk_widget_is_drawable(widget(page)));
            continue;
        }
        EXPECT_TRUE(gtk_widget_is_drawable(widget(page)));
        EXPECT_EQ(allocation(page), frame->GetPageRect());
        // The list's GTK allocation follows its wx size, so the list does not keep an old width.
        EXPECT_EQ(allocation(list).width, list->GetSize().x);
    }
}

TEST_F(MainFrame, TabsSwitchPagesAndTheirCommandState)
{
    ChooseTab(ID_TAB_LABELS);
    EXPECT_EQ(frame->GetActivePage(), frame->GetPage(PAGE_LABELS));
    EXPECT_TRUE(frame->GetPage(PAGE_LABELS)->IsShown());
    EXPECT_FALSE(frame->GetPage(PAGE_CALENDAR)->IsShown());
    EXPECT_EQ(frame->GetPage(PAGE_LABELS)->GetRect(), frame->GetPageRect());
    // The label view zooms to fit the window, so the zoom is read back and not fixed by the test.
    const double zoom = dynamic_cast<CLabelChildView*>(frame->GetPage(PAGE_LABELS))->GetLabelView()->GetZoom();
    EXPECT_LT(zoom, 1) << "a 135 mm label in a window of 600 pixels";
    // The status shows the zoom as a rounded percentage: a zoom of 0.456 shows "Zoom: 46%".
    EXPECT_EQ(frame->GetCustomStatusBar()->text,
              wxString::Format("Format: Valdric 95 x 135 mm, Zoom: %d%%", static_cast<int>(std::lround(zoom * 100))));
    EXPECT_TRUE(frame->GetFileMenu()->IsEnabled(wxID_PRINT));
    EXPECT_TRUE(frame->GetFileMenu()->IsEnabled(wxID_PAGE_SETUP));
    // The labels page allows printing and page setup but no export, and it turns on the
    // label-format tool and the search box.
    EXPECT_FALSE(frame->GetFileMenu()->IsEnabled(ID_EXPORT));
    EXPECT_TRUE(ToolEnabled(frame->GetCommandBar(), ID_LABEL_FORMAT_MENU));
    EXPECT_FALSE(ToolEnabled(frame->GetCommandBar(), wxID_ADD));
    EXPECT_TRUE(frame->GetSearchBox()->IsEnabled());

    ChooseTab(ID_TAB_BASKET);
    EXPECT_EQ(frame->GetCustomStatusBar()->text, wxS("0 articles. Montant total: 0,00 €"));
    // An empty basket has no order form to write.
    EXPECT_FALSE(frame->GetFileMenu()->IsEnabled(ID_ORDER_FORM));

    ChooseTab(ID_TAB_MANIPS);
    EXPECT_EQ(frame->GetCustomStatusBar()->text, "0 manipulations.");

    // The tab of the page shown changes nothing.
    wxWindow* shown = frame->GetActivePage();
    ChooseTab(ID_TAB_MANIPS);
    // Choosing the tab of the page already shown does not switch pages.
    EXPECT_EQ(frame->GetActivePage(), shown);
}

TEST_F(MainFrame, CommandStateDrivesMenusToolsSearchAndStatus)
{
    CCommandState all;
    all.import = all.exportFile = all.orderForm = all.print = all.add = all.remove = all.view = all.addToBasket =
        all.labelFormat = all.customLabel = all.safetySheet = all.search = true;
    all.status = "12 articles.";
    frame->UpdateCommands(all);
    for (int id : k_stateMenuItems)
        EXPECT_TRUE(frame->GetFileMenu()->IsEnabled(id)) << id;
    for (int id : k_stateTools)
        EXPECT_TRUE(ToolEnabled(frame->GetCommandBar(), id)) << id;
    EXPECT_TRUE(frame->GetSearchBox()->IsEnabled());
    EXPECT_EQ(frame->GetCustomStatusBar()->text, "12 articles.");

    // A default CCommandState turns every listed item and tool off, and the search box too.
    frame->UpdateCommands(CCommandState());
    for (int id : k_stateMenuItems)
        EXPECT_FALSE(frame->GetFileMenu()->IsEnabled(id)) << id;
    for (int id : k_stateTools)
        EXPECT_FALSE(ToolEnabled(frame->GetCommandBar(), id)) << id;
    EXPECT_FALSE(frame->GetSearchBox()->IsEnabled());
    // The rest of the file menu is never disabled.
    for (int id : std::vector<int>{wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, wxID_EXIT})
        EXPECT_TRUE(frame->GetFileMenu()->IsEnabled(id)) << id;
}

TEST_F(MainFrame, PageCommandsReachOnlyTheShownPageOnce)
{
    int calendar = 0;
    int labels = 0;
    auto countAndSkip = [](int& counter) {
        return [&counter](wxCommandEvent& event) {
            ++counter;
            event.Skip(); // not handled: climbing back to the main window would bring it here again
        };
    };
    // Both pages count the add command; only the shown page should see it, once.
    frame->GetPage(PAGE_CALENDAR)->Bind(wxEVT_MENU, countAndSkip(calendar), wxID_ADD);
    frame->GetPage(PAGE_LABELS)->Bind(wxEVT_MENU, countAndSkip(labels), wxID_ADD);
    // The labels page goes on to handle both: no label is shown, so its safety data sheet does nothing, and
    // the search says that it found nothing.
    frame->GetPage(PAGE_LABELS)->Bind(wxEVT_MENU, countAndSkip(labels), ID_SAFETY_SHEET);
    frame->GetPage(PAGE_LABELS)->Bind(wxEVT_TEXT_ENTER, countAndSkip(labels), ID_SEARCH);

    // The calendar's add command opens its booking dialog, once.
    guitest::CDialogScript script;
    script.Expect([](wxDialog*) { return wxID_CANCEL; });
    // The calendar's add command opens a dialog, which the script cancels.
    Command(wxID_ADD);
    EXPECT_EQ(calendar, 1);
    EXPECT_EQ(labels, 0);
    EXPECT_TRUE(script.Done());

    ChooseTab(ID_TAB_LABELS);
    guitest::CMessageBoxAnswerer answerer;
    Command(wxID_ADD);
    Command(ID_SAFETY_SHEET);
    wxCommandEvent search(wxEVT_TEXT_ENTER, ID_SEARCH);
    search.SetString("acetone");
    // The search's Enter is sent to the search box's parent, as the box itself would send it, and
    // it reaches the labels page.
    frame->GetSearchBox()->GetParent()->GetEventHandler()->ProcessEvent(search);
    EXPECT_EQ(calendar, 1);
    // Three commands reach the labels page once each; the calendar, now hidden, gets none.
    EXPECT_EQ(labels, 3);
    EXPECT_EQ(std::vector<wxString>{wxS("Aucun résultat n'a été trouvé pour \"acetone\".")}, answerer.Texts());
}

TEST_F(MainFrame, LabelSearchBoxCompletesAndFindsLabels)
{
    ChooseTab(ID_TAB_LABELS);
    auto* page = dynamic_cast<CLabelChildView*>(frame->GetPage(PAGE_LABELS));
    ASSERT_TRUE(page);
    // The page's search keys are set as a GTK completion on the search box's entry.
    GtkEntryCompletion* completion = gtk_entry_get_completion(GTK_ENTRY(frame->GetSearchBox()->GetHandle()));
    ASSERT_TRUE(completion) << "the page's keys are the search box's completions";
    EXPECT_GT(page->GetSearchKeys().size(), 100u);
    // The list offers the page's keys that begin with the text as it is edited, case ignored.
    auto offered = [&](const char* typed) {
        // ChangeValue empties the box without a text event, so that only the insertion below
        // changes the completion.
        frame->GetSearchBox()->ChangeValue(wxString());
        int position = 0;
        // Inserted through GtkEditable, as typed text would be, so that GTK refilters the
        // completion's model.
        gtk_editable_insert_text(GTK_EDITABLE(frame->GetSearchBox()->GetHandle()), typed, -1, &position);
        std::vector<wxString> texts;
        GtkTreeModel* model = gtk_entry_completion_get_model(completion);
        GtkTreeIter row;
        // Each row of the model is read through the completion's text column; a missing model
        // gives an empty list.
        for (bool more = model && gtk_tree_model_get_iter_first(model, &row); more;
             more = gtk_tree_model_iter_next(model, &row))
        {
            gchar* text = nullptr;
            gtk_tree_model_get(model, &row, gtk_entry_completion_get_text_column(completion), &text, -1);
            texts.push_back(wxString::FromUTF8(text));
            g_free(text);
        }
        return texts;
    };
    auto keysBeginningWith = [&](const wxString& text) {
        std::vector<wxString> keys;
        for (const wxString& key : page->GetSearchKeys())
            if (key.Lower().StartsWith(text.Lower()))
                keys.push_back(key);
        return keys;
    };
    EXPECT_EQ(offered("HEX"), std::vector<wxString>{"Hexane"});
    EXPECT_EQ(offered("203-8"), std::vector<wxString>{"203-806-2"});
    EXPECT_EQ(offered("hydroxyde de s"), keysBeginningWith("Hydroxyde de s"));
    EXPECT_GE(offered("c").size(), 5u);
    EXPECT_EQ(offered("c"), keysBeginningWith("C"));
    // Empty text offers no key at all.
    EXPECT_TRUE(offered("").empty());

    // Enter in the box finds the label by its EC number.
    frame->GetSearchBox()->ChangeValue("200-662-2");
    // Enter on an EC number shows the matching label. With a label shown, the custom-label and
    // safety-sheet tools turn on.
    frame->GetSearchBox()->SendEnter();
    guitest::Flush();
    EXPECT_EQ(wxS("Acétone"), page->GetLabelView()->label.name);
    EXPECT_TRUE(ToolEnabled(frame->GetCommandBar(), ID_CUSTOM_LABEL));
    EXPECT_TRUE(ToolEnabled(frame->GetCommandBar(), ID_SAFETY_SHEET));

    // New margins are kept in the options file.
    g_options.changed = false;
    // A change of margins through the page host marks the options to be saved.
    g_pageHost->MarkOptionsChanged();
    EXPECT_TRUE(g_options.changed);
}

// Names typed one after the other with the real keyboard, each taken with Enter: the search leaves the
// text selected, so that the next name replaces it, after a click into the box as well.
TEST_F(MainFrame, TheNextSearchReplacesTheLast)
{
    ChooseTab(ID_TAB_LABELS);
    auto* page = dynamic_cast<CLabelChildView*>(frame->GetPage(PAGE_LABELS));
    ASSERT_TRUE(page);
    CMySearchBox* box = frame->GetSearchBox();
    const struct
    {
        bool clickFirst;
        const char* typed;
        const wxChar* shown;
    } searches[] = {
        {true, "200-662-2", wxS("Acétone")},
        {false, "n-Hexane", wxS("n-Hexane")},
        {true, "200-662-2", wxS("Acétone")},
        {false, "acetone", wxS("Acétone")}, // no such key: the text searched is the one typed
    };
    guitest::CMessageBoxAnswerer answerer;
    wxUIActionSimulator input;
    for (const auto& search : searches)
    {
        SCOPED_TRACE(search.typed);
        if (search.clickFirst)
        {
            // The click lands one third of the way into the box and halfway down, inside its text
            // area.
            input.MouseMove(box->GetScreenRect().GetPosition() + wxPoint(box->GetSize().x / 3, box->GetSize().y / 2));
            input.MouseClick();
            // Typing before the box has focus would send the keys elsewhere.
            ASSERT_TRUE(guitest::WaitFor([box] { return box->HasFocus(); }));
            guitest::Flush();
        }
        input.Text(search.typed);
        ASSERT_TRUE(guitest::WaitFor([&] { return box->GetValue() == search.typed; })) << box->GetValue();
        // The box count and the label before Enter. A search is known to be done once either one
        // changes.
        const size_t boxes = answerer.Texts().size();
        const wxString before = page->GetLabelView()->label.name;
        input.Char(WXK_RETURN);
        // The search has run once another label shows, or once it has said it found nothing.
        EXPECT_TRUE(guitest::WaitFor([&] {
            // The fourth search shows no new label, since "Acétone" is already shown, so only the
            // new message box tells that it ran.
            return answerer.Texts().size() > boxes || page->GetLabelView()->label.name != before;
        }));
        EXPECT_TRUE(guitest::WaitFor([&] {
            // The whole text is selected, from 0 to the end, and is not empty.
            long from = 0, to = 0;
            box->GetSelection(&from, &to);
            return from == 0 && to == box->GetLastPosition() && to > 0;
        })) << "the text searched is selected";
        EXPECT_EQ(search.shown, page->GetLabelView()->label.name);
    }
    // Only the search for "acetone" found nothing, so exactly one box was shown.
    EXPECT_EQ(std::vector<wxString>{wxS("Aucun résultat n'a été trouvé pour \"acetone\".")}, answerer.Texts());
}

namespace
{
// The file dialogs as GTK is about to show them: for each, whether the filter it opens with shows a file of
// that name. The dialog is then cancelled unseen.
class CFilterCheck : public wxModalDialogHook
{
public:
    // A wxModalDialogHook is active from Register to Unregister, so the check is scoped to the
    // object's life.
    explicit CFilterCheck(std::vector<std::string> names) : names(std::move(names)) { Register(); }
    ~CFilterCheck() override { Unregister(); }

    std::vector<wxString> titles;
    std::vector<std::vector<bool>> shown;

protected:
    // Called before each modal dialog is shown. Returning anything but wxID_NONE makes ShowModal
    // return that code without showing the dialog.
    int Enter(wxDialog* dialog) override
    {
        auto* file = dynamic_cast<wxFileDialog*>(dialog);
        // A file dialog is named by its message, which is the title it is shown with; any other
        // dialog by its title.
        titles.push_back(file ? file->GetMessage() : dialog->GetTitle());
        shown.emplace_back();
        // A dialog that is not a GTK file chooser gives no filter, and every name reads as not
        // shown.
        GtkFileFilter* filter = GTK_IS_FILE_CHOOSER(dialog->GetHandle())
                                    ? gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialog->GetHandle()))
                                    : nullptr;
        for (const std::string& name : names)
        {
            // The filter info holds only a display name, so the filter judges by name alone.
            GtkFileFilterInfo info = {};
            info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
            info.display_name = name.c_str();
            shown.back().push_back(filter && gtk_file_filter_filter(filter, &info));
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::string> names;
};
}

// Files named as colleagues on Windows name them show in every file dialog's first filter.
TEST_F(MainFrame, FileDialogsShowExtensionsInAnyCase)
{
    // Each extension is given in three letter cases; a wrong extension and a ".tqx.bak" must not
    // pass.
    const std::vector<std::string> names = {"LABO.TQX", "labo.tqx", "Labo.Tqx", "STOCK.CSV", "stock.csv",
                                            "Stock.Csv", "notes.txt", "labo.tqx.bak"};
    const struct
    {
        const char* dialog;
        std::function<void()> open;
        std::vector<bool> shown; // for each name
    } cases[] = {
        {"Ouvrir", [this] { Command(wxID_OPEN); }, {true, true, true, false, false, false, false, false}},
        {"Enregistrer sous", [this] { Command(wxID_SAVEAS); }, {true, true, true, false, false, false, false, false}},
        {"Importer",
         [this] {
             wxString path;
             // The import dialog is opened through the CSV chooser directly.
             ChooseCsvFile(frame, "Importer", wxString(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, path);
         },
         {false, false, false, true, true, true, false, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        CFilterCheck check(names);
        c.open();
        // Each action must open exactly one dialog, the one named.
        ASSERT_EQ(std::vector<wxString>{c.dialog}, check.titles);
        // Only the first filter is checked, the one each dialog opens with.
        EXPECT_EQ(c.shown, check.shown[0]);
    }
}

TEST_F(MainFrame, TitleShowsReadOnly)
{
    g_document.readOnly = true;
    g_document.title = "Labo.tqx";
    // A read-only document's title gains " (Lecture seule)", and it comes back to the plain name
    // when the flag is cleared.
    frame->UpdateTitle();
    EXPECT_EQ(frame->GetTitle(), "Labo.tqx (Lecture seule) - Tessaroc");
    g_document.readOnly = false;
    frame->UpdateTitle();
    EXPECT_EQ(frame->GetTitle(), "Labo.tqx - Tessaroc");
}

TEST_F(MainFrame, PlacementChangesOnlyWhenAStoredValueDiffers)
{
    const wxRect rect = frame->GetRect();
    // The stored placement is made equal to the window's, so that saving finds nothing to change.
    g_options.x = rect.x;
    g_options.y = rect.y;
    g_options.width = rect.width;
    g_options.height = rect.height;
    // From here on, the window's moves and sizes are followed for SavePlacement.
    frame->StartPlacementTracking();
    frame->SavePlacement();
    EXPECT_FALSE(g_options.changed);

    frame->SetSize(rect.x, rect.y, rect.width + 40, rect.height);
    // Waiting until the window manager has applied the new width.
    guitest::WaitFor([&] { return frame->GetRect().width == rect.width + 40; });
    frame->SavePlacement();
    EXPECT_TRUE(g_options.changed);
    EXPECT_EQ(g_options.width, rect.width + 40);
    EXPECT_FALSE(g_options.maximized);

    // Covering the whole display is being maximised: the restored size stays.
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(frame)).GetClientArea();
    // A window covering the display's client area is taken as maximised. Its restored width and
    // height keep the last normal size, not the display's.
    frame->SetSize(area);
    guitest::WaitFor([&] { return frame->GetRect().Contains(area); });
    frame->SavePlacement();
    EXPECT_TRUE(g_options.maximized);
    EXPECT_EQ(g_options.width, rect.width + 40);
    EXPECT_EQ(g_options.height, rect.height);
}

TEST_F(MainFrame, LevelZeroIsRefusedNewAndKeepsTheDocument)
{
    g_document.currentUser = AddUser("Invité", 0);
    g_document.rooms.Add("Salle 12");
    g_document.modified = true;
    guitest::CMessageBoxAnswerer boxes(wxNO);
    // A level-0 user is refused "Nouveau" before any save question, although the document is
    // modified. The rooms and the modified flag stay as they were.
    Command(wxID_NEW);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].StartsWith(wxS("Vous ne disposez pas du niveau d'accès requis")));
    ASSERT_EQ(g_document.rooms.size(), 1u);
    EXPECT_TRUE(g_document.modified);

    // Saving is refused the same way, and nothing else is asked.
    boxes.messages.clear();
    Command(wxID_SAVE);
    // "Enregistrer" is refused with one box, without any file dialog.
    EXPECT_EQ(boxes.Texts().size(), 1u);
}

TEST_F(MainFrame, NewDocumentAfterTheQuestionKeepsTheSchool)
{
    g_document.school.name = wxS("Lycée Marie Curie");
    g_document.rooms.Add("Salle 12");
    g_document.modified = true;
    guitest::CMessageBoxAnswerer boxes(wxNO);
    // No to the save question discards the document but keeps the school's name, and the default
    // administrator is logged in.
    Command(wxID_NEW);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Voulez-vous enregistrer les modifications de Sans titre.tqx?");
    EXPECT_TRUE(g_document.rooms.empty());
    EXPECT_FALSE(g_document.modified);
    EXPECT_EQ(g_document.school.name, wxS("Lycée Marie Curie"));
    EXPECT_EQ(g_document.currentUser->name, "Administrateur");
    // The school is reset here, since the fixture's TearDown leaves it as it is.
    g_document.school = CSchool();
}

TEST_F(MainFrame, CancelledCloseIsVetoed)
{
    g_document.modified = true;
    guitest::CMessageBoxAnswerer boxes(wxCANCEL);
    // Cancel in the save question vetoes the close; the window stays shown.
    const bool vetoed = CloseVetoed();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Voulez-vous enregistrer les modifications de Sans titre.tqx?");
    EXPECT_TRUE(vetoed);
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(MainFrame, OpenErrorsNameTheFileAndTheReason)
{
    g_document.rooms.Add("Salle 12");
    // The message names the file and gives the system's reason for failing to open it, here for a
    // missing path.
    EXPECT_EQ(MessagesOfRefusedOpen("/nowhere/at/all/Absent.tqx"),
              std::vector<wxString>{"Tessaroc ne peut pas ouvrir le fichier Absent.tqx.\n\n"
                                    "Aucun fichier ou dossier de ce type"});
    const wxString path = wxFileName::CreateTempFileName("tessaroc-notxml");
    {
        wxFFile file(path, "wb");
        file.Write(std::string("ceci n'est pas un document"));
    }
    // A file that is not a document is refused as not valid.
    EXPECT_EQ(MessagesOfRefusedOpen(path), std::vector<wxString>{"Tessaroc ne peut pas ouvrir le fichier " +
                                                                  wxFileName(path).GetFullName() +
                                                                  ".\n\nCe fichier n'est pas valide."});
    wxRemoveFile(path);
    // A FIFO named like a document is refused at once, not read until a writer comes.
    const wxString fifo = path + ".tqx";
    // A FIFO named like a document; opening it must neither block nor be taken as valid.
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    EXPECT_EQ(MessagesOfRefusedOpen(fifo), std::vector<wxString>{"Tessaroc ne peut pas ouvrir le fichier " +
                                                                  wxFileName(fifo).GetFullName() +
                                                                  ".\n\nCe fichier n'est pas valide."});
    wxRemoveFile(fifo);
    // The document in memory stays as it was, and nothing joins the recent files.
    ASSERT_EQ(g_document.rooms.size(), 1u);
    EXPECT_TRUE(g_options.recent.empty());
    EXPECT_EQ(frame->GetTitle(), "Sans titre.tqx - Tessaroc");
}

// While the document named at the start is read on its worker, the window runs, titled with the document's
// name, its page hidden and its status saying so, and takes no command; once read, the document shows.
TEST_F(MainFrame, TheWindowShowsTheDocumentBeingReadAtTheStart)
{
    const wxString path = wxFileName::GetTempDir() + wxS("/tessaroc-lu-au-début.tqx");
    {
        // Saved from a separate CDocument, so that g_document stays the new one the window started
        // with.
        CDocument saved;
        saved.AddDefaultUser();
        saved.rooms.Add("Salle 7");
        ASSERT_TRUE(saved.Save(path));
    }
    // The reading ends only once the test has looked at the window.
    std::mutex lock;
    std::condition_variable looked;
    bool released = false;
    // The hook given to the preload waits on the condition variable until the snapshot below
    // releases it. wxWakeUpIdle then wakes the main loop, so that it notices the reading has
    // ended.
    CDocumentPreload preload(g_document, path, CDocumentPreload::PRELOAD_ON_WORKER, [&] {
        std::unique_lock<std::mutex> hold(lock);
        looked.wait(hold, [&] { return released; });
        wxWakeUpIdle();
    });
    wxString title, status;
    bool pageShown = true, enabled = true;
    // Runs in the main loop while OpenDocument waits for the worker. It records the window as it
    // stands, then lets the worker go on.
    frame->CallAfter([&] {
        title = frame->GetTitle();
        status = frame->GetCustomStatusBar()->text;
        pageShown = frame->GetActivePage()->IsShown();
        enabled = frame->IsEnabled();
        std::lock_guard<std::mutex> hold(lock);
        released = true;
        looked.notify_all();
    });
    // Returns only after the reading and the snapshot. The values captured are from during the
    // read; the window's current state is from after it.
    ASSERT_TRUE(frame->OpenDocument(path, &preload));
    EXPECT_EQ(title, wxS("tessaroc-lu-au-début.tqx - Tessaroc"));
    EXPECT_EQ(status, wxS("Ouverture de tessaroc-lu-au-début.tqx..."));
    EXPECT_FALSE(pageShown);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(frame->GetTitle(), wxS("tessaroc-lu-au-début.tqx - Tessaroc"));
    EXPECT_TRUE(frame->GetActivePage()->IsShown());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_NE(frame->GetCustomStatusBar()->text, status);
    ASSERT_EQ(g_document.rooms.size(), 1u);
    // Releases the lock taken on the opened file before the file is removed.
    g_document.CloseLock();
    wxRemoveFile(path);
}

namespace
{
// Answers the file dialogs with the paths given in turn (an empty one cancels) and records their messages.
class CFileChoices
{
public:
    // Replaces the CSV file chooser, which the "Enregistrer sous" question also goes through, and
    // keeps the previous one for the destructor to put back. Copying is deleted, since two copies
    // would restore the chooser twice.
    explicit CFileChoices(std::vector<wxString> answers) : m_answers(std::move(answers))
    {
        m_previous = SetCsvFileChooser([this](const wxString& message, const wxString&, long, wxString& path) {
            asked.push_back(message);
            // With no answer left, or with an empty one, the chooser reports a cancel.
            // CFileChoices({}) thus cancels any dialog that is asked.
            if (m_answers.empty())
                return false;
            path = m_answers.front();
            m_answers.erase(m_answers.begin());
            return !path.empty();
        });
    }
    ~CFileChoices() { SetCsvFileChooser(m_previous); }
    CFileChoices(const CFileChoices&) = delete;
    CFileChoices& operator=(const CFileChoices&) = delete;

    std::vector<wxString> asked;

private:
    std::vector<wxString> m_answers;
    CsvFileChooser m_previous;
};

// A saved document in a fresh folder, built from the accounts given; the document in memory is
// reset afterwards, as the program starts.
class DocumentOnDisk
{
public:
    // fill: adds records to the document before it is saved.
    DocumentOnDisk(const wxString& name, const wxString& school, const std::vector<CUser*>& accounts,
                   const std::function<void()>& fill = {})
    {
        // A unique temporary file name is made, then removed, and the same name is created as a
        // folder.
        folder = wxFileName::CreateTempFileName("tessaroc-doc");
        wxRemoveFile(folder);
        wxMkdir(folder);
        path = folder + "/" + name;
        // The document is built and saved through g_document. It is then cleared and given the
        // default user, as a new start would leave it.
        g_document.Clear();
        g_document.school.name = school;
        for (CUser* user : accounts)
            g_document.users.Add(user);
        if (fill)
            fill();
        EXPECT_TRUE(g_document.Save(path));
        g_document.Clear();
        g_document.school = CSchool();
        g_document.AddDefaultUser();
    }
    ~DocumentOnDisk()
    {
        g_document.Clear();
        // Each file written inside the folder goes with it.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    wxString folder;
    wxString path;
};

CUser* Account(const wxString& name, const wxString& password, int level, bool builtIn)
{
    CUser* user = new CUser;
    user->name = name;
    user->SetPassword(password);
    user->level = level;
    user->builtIn = builtIn;
    return user;
}

// Ends the login dialog that the next OpenDocument shows, as its Cancel button would.
void CancelNextLogin(wxWindow* frame)
{
    // Runs once the login dialog's modal loop handles events. It ends the modal "Identification"
    // dialog, if there is one, with Cancel.
    frame->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows)
        {
            wxDialog* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal() && dialog->GetTitle() == "Identification")
                dialog->EndModal(wxID_CANCEL);
        }
    });
}
}

TEST_F(MainFrame, OpeningADocumentWithOnlyTheBuiltInUserAsksNoLogin)
{
    // A document whose only account is the built-in administrator, with an empty password, opens
    // with no login and no message.
    DocumentOnDisk file("Labo.tqx", wxS("Lycée Pasteur"), {Account("Administrateur", "", 2, true)});
    guitest::CMessageBoxAnswerer boxes;
    ASSERT_TRUE(frame->OpenDocument(file.path));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(frame->GetTitle(), "Labo.tqx - Tessaroc");
    ASSERT_TRUE(g_document.currentUser);
    EXPECT_EQ(g_document.currentUser->name, "Administrateur");
    EXPECT_EQ(g_document.school.name, wxS("Lycée Pasteur"));
    ASSERT_EQ(g_options.recent.size(), 1u);
    EXPECT_EQ(g_options.recent[0], file.path);
    // A successful open adds the path at the front of the recent files and marks the options
    // changed.
    EXPECT_TRUE(g_options.changed);
    EXPECT_EQ(frame->GetActivePage(), frame->GetPage(PAGE_CALENDAR));

    // Opened again through a link, or through another spelling of its folder: the list keeps its entry
    // and is not marked changed. Another letter case names another file.
    const wxString link = file.folder + "/Lien.tqx";
    // A symbolic link to the same file, in the same folder.
    ASSERT_EQ(symlink(file.path.fn_str(), link.fn_str()), 0);
    g_options.changed = false;
    // The link and the "./" spelling reach the same file, so the entry stays as it is and nothing
    // is marked changed.
    frame->AddRecentFile(link);
    frame->AddRecentFile(file.folder + "/./Labo.tqx");
    EXPECT_EQ(g_options.recent[0], file.path);
    EXPECT_FALSE(g_options.changed);
    // Linux tells letter cases apart, so "labo.tqx" is another path and goes to the front.
    frame->AddRecentFile(file.folder + "/labo.tqx");
    ASSERT_EQ(g_options.recent.size(), 2u);
    EXPECT_EQ(g_options.recent[0], file.folder + "/labo.tqx");
}

TEST_F(MainFrame, CancelledLoginLeavesANewDocumentWithAnEmptySchool)
{
    DocumentOnDisk file("Deux.tqx", wxS("Lycée Pasteur"),
                        {Account("Administrateur", "adm", 2, true), Account("Marie", "secret", 1, false)});
    ChooseTab(ID_TAB_STOCK);
    guitest::CMessageBoxAnswerer boxes;
    CancelNextLogin(frame);
    // The open still succeeds, but the cancelled login leaves a new document: an empty school, no
    // path, and only the built-in administrator.
    ASSERT_TRUE(frame->OpenDocument(file.path));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(frame->GetTitle(), "Sans titre.tqx - Tessaroc");
    EXPECT_TRUE(g_document.school.name.empty());
    EXPECT_TRUE(g_document.path.empty());
    ASSERT_EQ(g_document.users.size(), 1u);
    EXPECT_TRUE(g_document.currentUser->builtIn);
    EXPECT_EQ(g_document.currentUser->name, "Administrateur");
    ASSERT_EQ(g_options.recent.size(), 1u);
    // The file joins the recent files even though the login was cancelled.
    EXPECT_EQ(g_options.recent[0], file.path);
    EXPECT_EQ(frame->GetActivePage(), frame->GetPage(PAGE_CALENDAR));
}

TEST_F(MainFrame, ReadOnlyDocumentIsNoticedAndItsSaveFailsWithTheSystemsReason)
{
    DocumentOnDisk file("Lecture.tqx", "", {Account("Administrateur", "", 2, true)});
    // The file is made read-only for everyone, and its bytes are kept to prove that no save
    // touches it.
    ASSERT_EQ(chmod(file.path.fn_str(), 0444), 0);
    const std::string before = ReadFileBytes(file.path);
    {
        guitest::CMessageBoxAnswerer boxes;
        ASSERT_TRUE(frame->OpenDocument(file.path));
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], wxS("Le fichier Lecture.tqx est en lecture seule ou déjà en cours d'utilisation.\r\n"
                                      "Vous devrez enregistrer vos modifications avec un nom de fichier différent."));
    }
    EXPECT_EQ(frame->GetTitle(), "Lecture.tqx (Lecture seule) - Tessaroc");
    // "Enregistrer" asks for another name; saved there, the document is no longer read-only.
    {
        guitest::CMessageBoxAnswerer boxes;
        CFileChoices choices({wxString()});
        // "Enregistrer" on a read-only document asks for another name; an empty answer cancels
        // with no message.
        EXPECT_FALSE(frame->Save());
        EXPECT_EQ(choices.asked, std::vector<wxString>{"Enregistrer sous"});
        EXPECT_TRUE(boxes.Texts().empty());
    }
    EXPECT_EQ(ReadFileBytes(file.path), before);
    {
        guitest::CMessageBoxAnswerer boxes;
        CFileChoices choices({file.path});
        // Choosing the same read-only path fails, with the system's reason.
        EXPECT_FALSE(frame->Save());
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], wxS("Tessaroc ne peut pas enregistrer le fichier Lecture.tqx.\n\nPermission non accordée"));
    }
    EXPECT_EQ(ReadFileBytes(file.path), before);
    {
        CFileChoices choices({file.folder + "/Copie.tqx"});
        // Saved under another name, the document is no longer read-only, and the title follows it.
        EXPECT_TRUE(frame->Save());
    }
    EXPECT_EQ(frame->GetTitle(), "Copie.tqx - Tessaroc");
}

namespace
{
// The file opened in the window while another document holds it: read-only, its notice answered.
void OpenBehindAnotherHolder(CMainFrame* frame, const wxString& path)
{
    // The answerer takes the read-only notice that the open shows.
    guitest::CMessageBoxAnswerer boxes;
    ASSERT_TRUE(frame->OpenDocument(path));
    ASSERT_TRUE(g_document.readOnly);
}
}

// A file that another instance holds: its save says so, in place of the system's "resource unavailable".
TEST_F(MainFrame, ASaveRefusedByAnotherInstanceSaysTheFileIsOpenElsewhere)
{
    DocumentOnDisk file("Commun.tqx", "", {Account("Administrateur", "", 2, true)});
    CDocument other;
    // Another document holds the file's lock, so the window opens it read-only.
    ASSERT_TRUE(other.OpenLock(file.path));
    OpenBehindAnotherHolder(frame, file.path);
    guitest::CMessageBoxAnswerer boxes;
    CFileChoices choices({file.path});
    // The save over the locked path gets a message about the other holder, not the system's
    // reason.
    EXPECT_FALSE(frame->Save());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], wxS("Tessaroc ne peut pas enregistrer le fichier Commun.tqx.\n\nLe fichier est ouvert "
                                  "dans une autre fenêtre de Tessaroc ou sur un autre ordinateur."));
    other.CloseLock();
}

// Window A and window B on one document, B read-only: A adds an article and saves; B's save over the
// file asks first and keeps A's article unless told otherwise. A file changed behind a writable
// document's back (a program or a computer that ignores the lock) asks too.
TEST_F(MainFrame, ASaveOverAFileSavedElsewhereSinceAsksFirst)
{
    DocumentOnDisk file("Commun.tqx", "", {Account("Administrateur", "", 2, true)});
    CDocument windowA;
    // Window A reads the file; the window under test then opens it behind A and gets it read-only.
    ASSERT_TRUE(windowA.Load(file.path));
    OpenBehindAnotherHolder(frame, file.path);
    auto* article = new CArticle;
    article->name = wxS("Article de A");
    windowA.stock.Add(article);
    // A saves an article, so the file on disk no longer matches what the window read.
    ASSERT_TRUE(windowA.Save(file.path));
    windowA.Clear();
    const std::string saved = ReadFileBytes(file.path);
    g_document.modified = true;
    {
        guitest::CMessageBoxAnswerer boxes(wxNO);
        CFileChoices choices({file.path});
        // No to the replace question saves nothing: the file keeps A's article, and the window
        // stays read-only.
        EXPECT_FALSE(frame->Save());
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], wxS("Le fichier Commun.tqx a été enregistré par une autre fenêtre ou un autre "
                                      "ordinateur depuis que vous l'avez ouvert.\r\nVoulez-vous le remplacer par ce "
                                      "document?"));
    }
    EXPECT_EQ(ReadFileBytes(file.path), saved);
    EXPECT_EQ(frame->GetTitle(), "Commun.tqx (Lecture seule) - Tessaroc");
    {
        guitest::CMessageBoxAnswerer boxes(wxYES);
        CFileChoices choices({file.path});
        // Yes overwrites the file with this document, and the window's document becomes writable.
        EXPECT_TRUE(frame->Save());
        EXPECT_EQ(boxes.Texts().size(), 1u);
    }
    EXPECT_NE(ReadFileBytes(file.path), saved);
    EXPECT_EQ(frame->GetTitle(), "Commun.tqx - Tessaroc");
    EXPECT_FALSE(g_document.readOnly);

    // Now writable: a change behind its back, then Cancel, No (to another name) and Yes.
    const auto changeBehind = [&]() -> std::string {
        g_document.CloseLock();
        CDocument intruder;
        EXPECT_TRUE(intruder.Load(file.path));
        intruder.rooms.Add("Salle 12");
        EXPECT_TRUE(intruder.Save(file.path));
        intruder.Clear();
        EXPECT_TRUE(g_document.OpenLock(file.path));
        g_document.modified = true;
        return ReadFileBytes(file.path);
    };
    const wxString question = wxS("Le fichier Commun.tqx a été enregistré par une autre fenêtre ou un autre ordinateur "
                                  "depuis que vous l'avez ouvert.\r\nOui : le remplacer par ce document.\r\nNon : "
                                  "enregistrer ce document sous un autre nom.\r\nAnnuler : ne rien enregistrer.");
    std::string behind = changeBehind();
    {
        guitest::CMessageBoxAnswerer boxes(wxCANCEL);
        CFileChoices choices({});
        // Cancel in the three-way question saves nothing and asks for no file name.
        EXPECT_FALSE(frame->Save());
        EXPECT_EQ(boxes.Texts(), std::vector<wxString>{question});
    }
    EXPECT_EQ(ReadFileBytes(file.path), behind);
    {
        guitest::CMessageBoxAnswerer boxes(wxNO);
        CFileChoices choices({file.folder + "/Autre.tqx"});
        // No asks for another name and saves there: the original file keeps the change made behind
        // its back, and the title shows the new name.
        EXPECT_TRUE(frame->Save());
        EXPECT_EQ(boxes.Texts(), std::vector<wxString>{question});
    }
    EXPECT_EQ(ReadFileBytes(file.path), behind);
    EXPECT_EQ(frame->GetTitle(), "Autre.tqx - Tessaroc");
    // The original is opened again, so that the last case works on it.
    ASSERT_TRUE(frame->OpenDocument(file.path));
    behind = changeBehind();
    {
        guitest::CMessageBoxAnswerer boxes(wxYES);
        // Yes overwrites the changed file with the window's document.
        EXPECT_TRUE(frame->Save());
        EXPECT_EQ(boxes.Texts(), std::vector<wxString>{question});
    }
    EXPECT_NE(ReadFileBytes(file.path), behind);
    // Saved: the next save is over its own version and asks nothing.
    {
        guitest::CMessageBoxAnswerer boxes(wxCANCEL);
        // The file now holds the window's own save, so no question comes, and Cancel would have
        // had nothing to answer.
        EXPECT_TRUE(frame->Save());
        EXPECT_TRUE(boxes.Texts().empty());
    }
}

namespace
{
// Pixels of that colour in the image.
int CountPixels(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    const unsigned char* data = image.GetData();
    // Counts exact RGB matches only; no alpha is read.
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        if (data[3 * i] == colour.Red() && data[3 * i + 1] == colour.Green() && data[3 * i + 2] == colour.Blue())
            ++count;
    return count;
}
}

// A document with accounts shows nothing of itself behind its login, nor after a cancelled one: the
// calendar draws its bookings only once the login succeeds.
TEST_F(MainFrame, NothingOfAProtectedDocumentShowsBeforeItsLogin)
{
    const wxColour yellow(255, 250, 153); // colour 2's fill
    const auto fill = [] {
        auto* event = new CEvent;
        event->name = "TP secret";
        event->teacher = "Marie";
        const wxDateTime today = wxDateTime::Today();
        // From 7 to 19 today, so that the booking covers most of the day's column in the calendar.
        event->start = today + wxTimeSpan::Hours(7);
        event->end = today + wxTimeSpan::Hours(19);
        g_document.events.Add(event);
    };
    CUser* marie = Account("Marie", "secret", 1, false);
    marie->colour = 2;
    DocumentOnDisk file("Protege.tqx", wxS("Lycée Pasteur"), {Account("Administrateur", "adm", 2, true), marie}, fill);
    // Before any open, nothing in the window has that yellow.
    ASSERT_EQ(CountPixels(guitest::GrabWindow(frame), yellow), 0);

    for (const bool logIn : {false, true})
    {
        SCOPED_TRACE(logIn ? "logged in" : "cancelled");
        int behindLogin = -1;
        // Inside the dialog's own loop, as the window is resized (maximised at start-up) and repaints behind it.
        frame->CallAfter([&] {
            // The two passes use different widths, so that each pass really resizes the window and
            // makes it repaint.
            frame->SetSize(wxSize(logIn ? 900 : 850, 650));
            guitest::Flush();
            // Counted while the login is still open: the window must show none of the document
            // behind it.
            behindLogin = CountPixels(guitest::GrabWindow(frame), yellow);
            EXPECT_EQ(frame->GetTitle(), "Sans titre.tqx - Tessaroc");
            for (wxWindow* window : wxTopLevelWindows)
            {
                auto* ident = dynamic_cast<CIdentDialog*>(window);
                if (!ident || !ident->IsModal())
                    continue;
                if (!logIn)
                {
                    ident->EndModal(wxID_CANCEL);
                    return;
                }
                // The name and password are filled in, then OK is clicked, as a user would.
                ident->GetNameBox()->SetValue("Marie");
                ident->GetPasswordBox()->ChangeValue("secret");
                guitest::ClickButton(ident, wxID_OK);
            }
        });
        ASSERT_TRUE(frame->OpenDocument(file.path));
        EXPECT_EQ(behindLogin, 0);
        const int after = CountPixels(guitest::GrabWindow(frame), yellow);
        // Logged in, the booking covers more than 1000 pixels; cancelled, not one of them shows.
        EXPECT_EQ(after > 1000, logIn) << after;
        if (!logIn)
        {
            EXPECT_EQ(after, 0);
        }
    }
}

TEST_F(MainFrame, RefusedSaveInTheQuestionKeepsTheWindow)
{
    g_document.currentUser = AddUser("Invité", 0);
    g_document.modified = true;
    guitest::CMessageBoxAnswerer boxes(wxYES);
    // Yes to the save question leads to a save that level 0 is refused. The close is then vetoed,
    // after two boxes: the question and the refusal.
    const bool vetoed = CloseVetoed();
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], "Voulez-vous enregistrer les modifications de Sans titre.tqx?");
    EXPECT_TRUE(boxes.Texts()[1].StartsWith(wxS("Vous ne disposez pas du niveau d'accès requis")));
    EXPECT_TRUE(vetoed);
}

TEST_F(MainFrame, LevelOneIsRefusedTheAdministrationToolsAndNoDialogOpens)
{
    g_document.currentUser = AddUser("Professeur", 1);
    // A level-1 user is refused each administration tool with one box, before any dialog opens.
    for (const int id : {ID_SCHOOL, ID_ROOMS, ID_USERS, ID_PROVIDERS})
    {
        SCOPED_TRACE(id);
        guitest::CDialogScript script; // any dialog fails the test
        guitest::CMessageBoxAnswerer boxes;
        Command(id);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_TRUE(boxes.Texts()[0].StartsWith(wxS("Vous ne disposez pas du niveau d'accès requis")));
        EXPECT_TRUE(script.titles.empty());
    }
}

TEST_F(MainFrame, AdministrationToolsOpenTheirDialogsAndTheUsersDialogRepaintsThePage)
{
    // Each tool's dialog title. The script answers OK without changes, so the document stays
    // unmodified.
    const std::pair<int, const char*> tools[] = {{ID_SCHOOL, "Etablissement"},
                                                 {ID_ROOMS, "Salles"},
                                                 {ID_PROVIDERS, "Fournisseurs"},
                                                 {ID_USERS, "Utilisateurs"}};
    for (const auto& [id, title] : tools)
    {
        SCOPED_TRACE(title);
        guitest::CDialogScript script;
        script.Expect([](wxDialog*) { return wxID_OK; });
        guitest::CMessageBoxAnswerer boxes;
        // The page's own repaints (the window's showing) end first: a paint after the command is its doing.
        for (int wait = 0; wait < 25; ++wait)
        {
            guitest::CEventRecorder settling(frame->GetActivePage(), wxEVT_PAINT);
            guitest::WaitFor([] { return false; }, 200);
            if (settling.Count() == 0)
                break;
        }
        guitest::CEventRecorder paints(frame->GetActivePage(), wxEVT_PAINT);
        Command(id);
        EXPECT_TRUE(boxes.Texts().empty());
        ASSERT_EQ(script.titles.size(), 1u);
        EXPECT_EQ(script.titles[0], title);
        if (id == ID_USERS)
        {
            // Only the users dialog is expected to repaint the page after it closes.
            EXPECT_TRUE(guitest::WaitFor([&paints] { return paints.Count() > 0; }));
        }
    }
    EXPECT_FALSE(g_document.modified);
}

TEST_F(MainFrame, ChangingUserNeedsNoLevelAndACancelKeepsTheUser)
{
    CUser* guest = AddUser("Eleve", 0);
    CUser* teacher = AddUser("Professeur", 1);
    teacher->SetPassword("craie");
    g_document.currentUser = guest;
    guitest::CMessageBoxAnswerer boxes;
    {
        guitest::CDialogScript script;
        // Level 0 may change user; a cancelled login keeps the current one.
        script.Expect([](wxDialog* dialog) {
            EXPECT_EQ(dialog->GetTitle(), "Identification");
            return wxID_CANCEL;
        });
        Command(ID_CHANGE_USER);
    }
    EXPECT_EQ(g_document.currentUser, guest);
    {
        guitest::CDialogScript script;
        script.Expect([](wxDialog* dialog) {
            auto* ident = dynamic_cast<CIdentDialog*>(dialog);
            if (!ident)
                return wxID_CANCEL;
            // The password is set with ChangeValue, and the OK button is clicked inside the
            // dialog, as a user would.
            ident->GetNameBox()->SetValue("Professeur");
            ident->GetPasswordBox()->ChangeValue("craie");
            guitest::ClickButton(ident, wxID_OK);
            return wxID_OK;
        });
        Command(ID_CHANGE_USER);
    }
    EXPECT_EQ(g_document.currentUser, teacher);
    EXPECT_TRUE(boxes.Texts().empty());
    // Changing user leaves the title as it was.
    EXPECT_EQ(frame->GetTitle(), "Sans titre.tqx - Tessaroc");
}

namespace
{
// A stock article and the same product in the basket, 3 x 9.75.
void AddStockAndBasket()
{
    auto* article = new CArticle;
    article->name = wxS("Éthanol absolu");
    article->price = 9.75;
    // Two in stock. The basket line copies the product and holds three: 3 x 9.75 = 29.25.
    article->count = 2;
    g_document.stock.Add(article);
    auto* basket = new CArticle;
    basket->CopyProduct(*article);
    basket->count = 3;
    g_document.basket.Add(basket);
    g_document.UpdateBasketTotal();
}
}

// Opening a document makes every page refill and report; only the calendar, shown, may set the status
// bar and the commands: at start-up, from the recent files, after a cancelled login.
TEST_F(MainFrame, OnlyTheShownPageSetsTheCommandsAndStatus)
{
    // The calendar shown, with its own status and commands, and none of the stock's or the
    // basket's.
    auto expectCalendar = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(frame->GetActivePage(), frame->GetPage(PAGE_CALENDAR));
        EXPECT_EQ(frame->GetCustomStatusBar()->text, wxS("0 évènements."));
        EXPECT_TRUE(ToolEnabled(frame->GetCommandBar(), wxID_ADD));
        EXPECT_TRUE(ToolEnabled(frame->GetCommandBar(), ID_VIEW_MENU));
        EXPECT_FALSE(ToolEnabled(frame->GetCommandBar(), ID_ADD_TO_BASKET));
        EXPECT_FALSE(frame->GetFileMenu()->IsEnabled(ID_EXPORT));
        EXPECT_FALSE(frame->GetFileMenu()->IsEnabled(ID_ORDER_FORM));
        EXPECT_FALSE(frame->GetFileMenu()->IsEnabled(ID_IMPORT));
    };
    DocumentOnDisk open("Panier.tqx", "", {Account("Administrateur", "", 2, true)}, AddStockAndBasket);
    // The second document has a password, so opening it asks for a login, which is cancelled
    // below.
    DocumentOnDisk locked("Verrou.tqx", "", {Account("Administrateur", "adm", 2, true)}, AddStockAndBasket);
    guitest::CMessageBoxAnswerer boxes;

    ASSERT_TRUE(frame->OpenDocument(open.path));
    expectCalendar("opened on the calendar");

    // The hidden pages kept their own reports for when they are shown.
    ChooseTab(ID_TAB_BASKET);
    // One basket line, so "1 article" in the singular; the total is 29.25, written with a decimal
    // comma.
    EXPECT_EQ(frame->GetCustomStatusBar()->text, wxS("1 article. Montant total: 29,25 €"));
    EXPECT_TRUE(frame->GetFileMenu()->IsEnabled(ID_ORDER_FORM));
    ChooseTab(ID_TAB_STOCK);
    EXPECT_EQ(frame->GetCustomStatusBar()->text, "1 article.");
    // The stock page, hidden until now, reports one article and allows import.
    EXPECT_TRUE(frame->GetFileMenu()->IsEnabled(ID_IMPORT));

    // A new document keeps the page shown, which reports its emptied list.
    Command(wxID_NEW);
    // "Nouveau" keeps the stock page shown, which reports its emptied list.
    EXPECT_EQ(frame->GetActivePage(), frame->GetPage(PAGE_STOCK));
    EXPECT_EQ(frame->GetCustomStatusBar()->text, "0 articles.");

    // Opened from the stock page: the calendar is shown again and reports itself.
    ASSERT_TRUE(frame->OpenDocument(open.path));
    expectCalendar("opened from the stock page");

    CancelNextLogin(frame);
    ASSERT_TRUE(frame->OpenDocument(locked.path));
    expectCalendar("login cancelled");
    ChooseTab(ID_TAB_BASKET);
    // After the cancelled login, the basket reports the new, empty document, not the one that was
    // refused.
    EXPECT_EQ(frame->GetCustomStatusBar()->text, wxS("0 articles. Montant total: 0,00 €"));
    EXPECT_TRUE(boxes.Texts().empty());
}

// A page that says nothing when shown still gets the state it reported while hidden.
TEST_F(MainFrame, AHiddenPageReportIsKeptForItsShowing)
{
    wxWindow* stock = frame->GetPage(PAGE_STOCK);
    // A dynamic handler runs before the page's static ones, and without Skip it stops them. The
    // showing then brings no report from the page.
    stock->Bind(wxEVT_SHOW, [](wxShowEvent&) {}); // the page's own handler does not run
    CCommandState state;
    state.remove = true;
    state.status = "7 articles.";
    // A report from a hidden page changes neither the status nor the tools of the page shown.
    frame->ReportPageState(stock, state);
    EXPECT_EQ(frame->GetCustomStatusBar()->text, wxS("0 évènements."));
    EXPECT_FALSE(ToolEnabled(frame->GetCommandBar(), wxID_REMOVE));

    ChooseTab(ID_TAB_STOCK);
    // Shown, the stock page gets the state it reported while hidden: removal on, adding off, since
    // the report did not ask for it.
    EXPECT_EQ(frame->GetCustomStatusBar()->text, "7 articles.");
    EXPECT_TRUE(ToolEnabled(frame->GetCommandBar(), wxID_REMOVE));
    EXPECT_FALSE(ToolEnabled(frame->GetCommandBar(), wxID_ADD));
}
