// The images beside the program, and the main window's three bars and status bar built from them.
// With TESSAROC_SCREENSHOT=file.png the bars are also saved as they show on screen.
#include "guitest.h"

#include "ui/ids.h"
#include "ui/searchbox.h"
#include "ui/statusbar.h"
#include "ui/tabbar.h"
#include "ui/toolbar.h"

#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stdpaths.h>

#include <cstdlib>

namespace
{
wxString ImagePath(const wxString& name)
{
    wxFileName path(wxStandardPaths::Get().GetExecutablePath());
    path.AppendDir("Images");
    path.SetFullName(name);
    return path.GetFullPath();
}

wxBitmap Load(const wxString& name)
{
    return wxBitmap(ImagePath(name), wxBITMAP_TYPE_PNG);
}

struct Tool
{
    int id;
    const char* base;
    const wxString label;
};

const Tool topTools[] = {{wxID_FILE, "Accueil", "Fichier"}, {ID_TOOLS_MENU, "Outils", "Outils"}, {wxID_HELP, "Aide", "Aide"}};
const Tool tabs[] = {{ID_TAB_CALENDAR, "Agenda", "Agenda"},
                     {ID_TAB_MANIPS, "Manipulations", "Manipulations"},
                     {ID_TAB_STOCK, "Articles", "Articles"},
                     {ID_TAB_BASKET, "Panier2", "Panier"},
                     {ID_TAB_LABELS, "Etiquettes", "Etiquettes"}};
const Tool commandTools[] = {{wxID_PRINT, "Imprimer", "Imprimer"},
                             {wxID_ADD, "Nouveau", wxS("Ajouter un nouvel élément")},
                             {wxID_REMOVE, "Supprimer", wxS("Supprimer les éléments sélectionnés")},
                             {ID_VIEW_MENU, "Calendrier", "Affichage"},
                             {ID_ADD_TO_BASKET, "Panier", "Ajouter au panier"},
                             {ID_LABEL_FORMAT_MENU, "Etiquette", wxS("Format d'étiquette")},
                             {ID_CUSTOM_LABEL, "Identifier", wxS("Etiquette personnalisée")},
                             {ID_SAFETY_SHEET, "FDS", wxS("Fiche de Données de Sécurité")}};

// Every state image of a tool has the size of its normal image; returns that size.
wxSize CheckStates(const wxString& base, std::initializer_list<const char*> suffixes)
{
    const wxBitmap normal = Load(base + ".png");
    EXPECT_TRUE(normal.IsOk()) << base;
    for (const char* suffix : suffixes)
    {
        const wxBitmap state = Load(base + suffix + ".png");
        EXPECT_TRUE(state.IsOk()) << base << suffix;
        EXPECT_EQ(normal.GetSize(), state.GetSize()) << base << suffix;
    }
    return normal.GetSize();
}
}

TEST(Artwork, ToolsAndTabsHaveEveryStateAtTheirSize)
{
    const int topHeight = Load("Fond.png").GetHeight();
    const int tabHeight = Load("Fond2.png").GetHeight();
    const int commandHeight = Load("Fond3.png").GetHeight();
    for (const Tool& tool : topTools)
        EXPECT_EQ(topHeight, CheckStates(tool.base, {"_h", "_p"}).y) << tool.base;
    for (const Tool& tab : tabs)
        EXPECT_EQ(tabHeight, CheckStates(tab.base, {"_h", "_p"}).y) << tab.base;
    for (const Tool& tool : commandTools)
        EXPECT_EQ(commandHeight, CheckStates(tool.base, {"_h", "_p", "_d"}).y) << tool.base;
    EXPECT_GT(Load("Fond4.png").GetHeight(), 16); // room for one line of 8 pt text
}

TEST(Artwork, IconStatusImagesDragImageAndLogo)
{
    const wxString icon = ImagePath("appli2.ico");
    const int count = wxImage::GetImageCount(icon, wxBITMAP_TYPE_ICO);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i)
    {
        wxImage image(icon, wxBITMAP_TYPE_ICO, i);
        ASSERT_TRUE(image.IsOk());
        sizes.push_back(image.GetWidth());
    }
    for (int size : {16, 32, 48, 256})
        EXPECT_NE(sizes.end(), std::find(sizes.begin(), sizes.end(), size)) << size;

    for (int status = 1; status <= 6; ++status)
    {
        const wxBitmap image = Load(wxString::Format("alerte%d.png", status));
        ASSERT_TRUE(image.IsOk()) << status;
        EXPECT_EQ(wxSize(16, 16), image.GetSize());
        EXPECT_TRUE(image.ConvertToImage().HasAlpha());
    }
    const wxBitmap drag = Load("dd.png");
    ASSERT_TRUE(drag.IsOk());
    EXPECT_LE(drag.GetWidth(), 64);
    const wxBitmap logo = Load("download_image.png");
    ASSERT_TRUE(logo.IsOk());
    EXPECT_NEAR(4.0, static_cast<double>(logo.GetWidth()) / logo.GetHeight(), 0.5);
}

// The main window's bars as it builds them, shown in a frame.
TEST(Artwork, BarsInAWindow)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxPoint(0, 0), wxSize(1000, 260));
    CMyToolBar* top = new CMyToolBar(frame);
    top->background = Load("Fond.png");
    for (const Tool& tool : topTools)
        EXPECT_TRUE(top->AddTool(Load(wxString(tool.base) + ".png"), tool.id, Load(wxString(tool.base) + "_h.png"),
                                 Load(wxString(tool.base) + "_p.png"), wxNullBitmap, tool.label));
    top->Realize();
    CMyTab* tabBar = new CMyTab(frame);
    tabBar->background = Load("Fond2.png");
    for (const Tool& tab : tabs)
        EXPECT_TRUE(tabBar->AddTab(Load(wxString(tab.base) + ".png"), tab.id, Load(wxString(tab.base) + "_h.png"),
                                   Load(wxString(tab.base) + "_p.png"), tab.label));
    tabBar->Realize();
    CMyToolBar* command = new CMyToolBar(frame);
    command->background = Load("Fond3.png");
    for (const Tool& tool : commandTools)
        EXPECT_TRUE(command->AddTool(Load(wxString(tool.base) + ".png"), tool.id,
                                     Load(wxString(tool.base) + "_h.png"), Load(wxString(tool.base) + "_p.png"),
                                     Load(wxString(tool.base) + "_d.png"), tool.label));
    command->Realize();
    CMySearchBox* search = new CMySearchBox(command, wxString());
    search->SetHint(wxS("Rechercher une étiquette"));
    CMyStatusBar* status = new CMyStatusBar(frame);
    status->background = Load("Fond4.png");
    status->FitToBackground();
    status->text = wxS("12 évènements.");

    frame->SetClientSize(1000, top->height + tabBar->GetClientSize().y + command->height + 60 +
                                   status->GetClientSize().y);
    const int width = frame->GetClientSize().x;
    top->SetSize(0, 0, width, top->height);
    tabBar->SetSize(0, top->height, width, tabBar->GetClientSize().y);
    const int commandY = top->height + tabBar->GetClientSize().y;
    command->SetSize(0, commandY, width, command->height);
    const int searchWidth = std::min(std::max(width - command->toolsWidth - 8, 0), 256);
    search->SetSize(width - searchWidth - 4, std::max((command->height - search->GetSize().y) / 2, 0), searchWidth,
                    search->GetSize().y);
    status->SetSize(0, frame->GetClientSize().y - status->GetClientSize().y, width, status->GetClientSize().y);
    command->EnableTool(ID_SAFETY_SHEET, false);
    command->EnableTool(ID_CUSTOM_LABEL, false);
    tabBar->SelectFirstTab();

    ASSERT_TRUE(guitest::ShowAndWait(frame));
    EXPECT_EQ(ID_TAB_CALENDAR, tabBar->GetSelectedTab()->id);
    guitest::MoveTo(command, wxPoint(60, 20)); // hover "Nouveau"
    EXPECT_EQ(wxID_ADD, command->GetHoverTool()->id);
    // The search box sits right of the tools, inside the bar.
    EXPECT_GE(search->GetPosition().x, command->toolsWidth);
    EXPECT_LE(search->GetPosition().y + search->GetSize().y, command->height);

    if (const char* shot = std::getenv("TESSAROC_SCREENSHOT"))
    {
        frame->Refresh();
        frame->Update();
        guitest::Flush();
        const wxRect area(frame->GetScreenPosition(), frame->GetSize());
        wxBitmap bitmap(area.GetSize());
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        memory.SelectObject(wxNullBitmap);
        EXPECT_TRUE(bitmap.SaveFile(shot, wxBITMAP_TYPE_PNG));
    }
    frame->Destroy();
    guitest::Flush();
}
