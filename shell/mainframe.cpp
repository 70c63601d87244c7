#include "shell/mainframe.h"

#include "labels/labelchildview.h"
#include "labels/labelformat.h"
#include "model/document.h"
#include "planning/calendarchildview.h"
#include "planning/manipchildview.h"
#include "platform/busycursor.h"
#include "platform/gui/gtkstyle.h"
#include "platform/gui/imagepreload.h"
#include "platform/gui/messagebox.h"
#include "platform/programfile.h"
#include "platform/safefile.h"
#include "shell/identdialog.h"
#include "shell/mainlayout.h"
#include "shell/options.h"
#include "shell/usersdialog.h"
#include "stock/basketchildview.h"
#include "stock/locationsdialog.h"
#include "stock/providersdialog.h"
#include "stock/stockchildview.h"
#include "ui/access.h"
#include "ui/drawing.h"
#include "ui/ids.h"
#include "ui/schooldialog.h"
#include "ui/searchbox.h"
#include "ui/statusbar.h"
#include "ui/tabbar.h"
#include "ui/toolbar.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstring>
#include <string>
#include <vector>

CPageHost* g_pageHost = nullptr;

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
    EVT_MOVE(CMainFrame::OnMove)
    EVT_SIZE(CMainFrame::OnSize)
    EVT_SET_FOCUS(CMainFrame::OnSetFocus)
    EVT_CLOSE(CMainFrame::OnClose)
    EVT_MENU(wxID_FILE, CMainFrame::OnFileMenu)
    EVT_MENU(ID_TOOLS_MENU, CMainFrame::OnToolsMenu)
    EVT_MENU(wxID_HELP, CMainFrame::OnHelpMenu)
    EVT_BUTTON(ID_TAB_CALENDAR, CMainFrame::OnTab)
    EVT_BUTTON(ID_TAB_MANIPS, CMainFrame::OnTab)
    EVT_BUTTON(ID_TAB_STOCK, CMainFrame::OnTab)
    EVT_BUTTON(ID_TAB_BASKET, CMainFrame::OnTab)
    EVT_BUTTON(ID_TAB_LABELS, CMainFrame::OnTab)
    EVT_MENU(ID_IMPORT, CMainFrame::OnViewCommand)
    EVT_MENU(wxID_PAGE_SETUP, CMainFrame::OnViewCommand)
    EVT_MENU(wxID_ADD, CMainFrame::OnViewCommand)
    EVT_MENU(wxID_REMOVE, CMainFrame::OnViewCommand)
    EVT_MENU(ID_DAY_VIEW, CMainFrame::OnViewCommand)
    EVT_MENU(ID_WEEK_VIEW, CMainFrame::OnViewCommand)
    EVT_MENU(ID_ADD_TO_BASKET, CMainFrame::OnViewCommand)
    EVT_MENU(ID_SAFETY_SHEET, CMainFrame::OnViewCommand)
    EVT_MENU_RANGE(ID_LABEL_FORMAT_FIRST, ID_LABEL_FORMAT_LAST, CMainFrame::OnViewCommand)
    EVT_MENU(ID_CUSTOM_LABEL, CMainFrame::OnViewCommand)
    EVT_MENU(ID_LABEL_HEADER, CMainFrame::OnViewCommand)
    EVT_TEXT_ENTER(ID_SEARCH, CMainFrame::OnViewCommand)
    EVT_MENU(ID_EXPORT, CMainFrame::OnFileViewCommand)
    EVT_MENU(ID_ORDER_FORM, CMainFrame::OnFileViewCommand)
    EVT_MENU(wxID_PRINT, CMainFrame::OnFileViewCommand)
    EVT_MENU(wxID_NEW, CMainFrame::OnNew)
    EVT_MENU(wxID_OPEN, CMainFrame::OnOpen)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, CMainFrame::OnRecentFile)
    EVT_MENU(wxID_SAVE, CMainFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, CMainFrame::OnSaveAs)
    EVT_MENU(wxID_EXIT, CMainFrame::OnExit)
    EVT_MENU(ID_SCHOOL, CMainFrame::OnSchool)
    EVT_MENU(ID_ROOMS, CMainFrame::OnRooms)
    EVT_MENU(ID_PROVIDERS, CMainFrame::OnProviders)
    EVT_MENU(ID_CHANGE_USER, CMainFrame::OnChangeUser)
    EVT_MENU(ID_USERS, CMainFrame::OnUsers)
    EVT_MENU(wxID_HELP_CONTENTS, CMainFrame::OnHelp)
    EVT_MENU(wxID_ABOUT, CMainFrame::OnAbout)
    EVT_MENU(ID_LABEL_FORMAT_MENU, CMainFrame::OnLabelFormatMenu)
    EVT_MENU(ID_VIEW_MENU, CMainFrame::OnViewMenu)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// A tool of a bar or a tab: its images are IMAGE.png, then IMAGE_h.png (hovered), IMAGE_p.png (pressed or
// selected) and, on the command bar, IMAGE_d.png (disabled).
struct CBarItem
{
    int id;
    const char* image;
    const wxChar* label;
};

const CBarItem k_topTools[] = {
    {wxID_FILE, "Accueil", wxS("Fichier")},
    {ID_TOOLS_MENU, "Outils", wxS("Outils")},
    {wxID_HELP, "Aide", wxS("Aide")},
};
const CBarItem k_tabs[] = {
    {ID_TAB_CALENDAR, "Agenda", wxS("Agenda")},     {ID_TAB_MANIPS, "Manipulations", wxS("Manipulations")},
    {ID_TAB_STOCK, "Articles", wxS("Articles")},    {ID_TAB_BASKET, "Panier2", wxS("Panier")},
    {ID_TAB_LABELS, "Etiquettes", wxS("Etiquettes")},
};
const CBarItem k_commandTools[] = {
    {wxID_PRINT, "Imprimer", wxS("Imprimer")},
    {wxID_ADD, "Nouveau", wxS("Ajouter un nouvel élément")},
    {wxID_REMOVE, "Supprimer", wxS("Supprimer les éléments sélectionnés")},
    {ID_VIEW_MENU, "Calendrier", wxS("Affichage")},
    {ID_ADD_TO_BASKET, "Panier", wxS("Ajouter au panier")},
    {ID_LABEL_FORMAT_MENU, "Etiquette", wxS("Format d'étiquette")},
    {ID_CUSTOM_LABEL, "Identifier", wxS("Etiquette personnalisée")},
    {ID_SAFETY_SHEET, "FDS", wxS("Fiche de Données de Sécurité")},
};
const char* const k_topBackground = "Fond.png";
const char* const k_tabBackground = "Fond2.png";
const char* const k_commandBackground = "Fond3.png";
const char* const k_statusBackground = "Fond4.png";

wxString ImagePath(const wxString& name)
{
    return ProgramFile("Images/" + name);
}

// An image of the "Images" folder; invalid when missing, without a word.
wxBitmap LoadImage(const wxString& name)
{
    wxLogNull noLog;
    const wxString path = ImagePath(name);
    wxBitmap bitmap;
    if (TakePreloadedImage(path, bitmap))
        return bitmap;
    if (!wxFileName::FileExists(path))
        return wxBitmap();
    return wxBitmap(path, wxBITMAP_TYPE_PNG);
}

void AddBarTool(CMyToolBar* bar, const CBarItem& tool, bool withDisabled)
{
    const wxString image(tool.image);
    bar->AddTool(LoadImage(image + ".png"), tool.id, LoadImage(image + "_h.png"), LoadImage(image + "_p.png"),
                 withDisabled ? LoadImage(image + "_d.png") : wxBitmap(), tool.label);
}

void AddImages(std::vector<wxString>& paths, const wxString& background, const CBarItem* items, size_t count,
               bool withDisabled)
{
    paths.push_back(ImagePath(background));
    for (size_t i = 0; i < count; ++i)
        for (const char* state : {"", "_h", "_p", "_d"})
            if (withDisabled || std::strcmp(state, "_d") != 0)
                paths.push_back(ImagePath(wxString(items[i].image) + state + ".png"));
}

// GTK gives an item made with a stock id that id's shortcut and icon, but this window has no
// keyboard accelerators: the item is made with an id of its own and takes its real id after.
void AppendItem(wxMenu& menu, int id, const wxString& label)
{
    menu.Append(wxID_ANY, label)->SetId(id);
}
}

CMainFrame::CMainFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame")
{
    CBusyCursorScope busy;
    SetOwnFont(g_dialogFont);
    g_pageHost = this;

    recentMenu = new wxMenu;
    UpdateRecentFilesMenu();
    ResetDocument(false);
    SetFrameIcon();
    CreateMenus();
    CreateMainToolBar();
    CreateTabBar();
    CreateCommandToolBar();
    CreateCustomStatusBar();
    if (commandBar)
        CreateSearchBox();
    GetPage(PAGE_CALENDAR);

    LayoutChildren();
    UpdateTitle();
    if (tabBar)
        tabBar->SelectFirstTab();
}

CMainFrame::~CMainFrame()
{
    g_pageHost = nullptr;
}

void CMainFrame::ResetDocument(bool emptySchool)
{
    g_document.Clear();
    g_document.AddDefaultUser();
    g_document.AddDefaultProvider();
    if (emptySchool)
        g_document.school = CSchool();
}

void CMainFrame::SetFrameIcon()
{
    wxLogNull noLog;
    const wxString path = ProgramFile("Images/appli2.ico");
    // Read whole first: the icon reader's many small reads then come from memory, not from the file.
    std::string bytes;
    int error = 0;
    if (!wxFileName::FileExists(path) || !ReadWholeFile(path, bytes, &error))
        return;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const wxIconBundle icons(stream, wxBITMAP_TYPE_ICO);
    if (!icons.IsEmpty())
        SetIcons(icons);
}

void CMainFrame::CreateMenus()
{
    AppendItem(fileMenu, wxID_NEW, "Nouveau");
    AppendItem(fileMenu, wxID_OPEN, "Ouvrir...");
    AppendItem(fileMenu, wxID_SAVE, "Enregistrer");
    AppendItem(fileMenu, wxID_SAVEAS, "Enregistrer sous...");
    fileMenu.AppendSeparator();
    AppendItem(fileMenu, ID_IMPORT, "Importer...");
    AppendItem(fileMenu, ID_EXPORT, "Exporter...");
    fileMenu.AppendSeparator();
    AppendItem(fileMenu, ID_ORDER_FORM, "Enregistrer un bon de commande...");
    fileMenu.AppendSeparator();
    AppendItem(fileMenu, wxID_PAGE_SETUP, "Mise en page...");
    AppendItem(fileMenu, wxID_PRINT, "Imprimer...");
    fileMenu.AppendSeparator();
    fileMenu.AppendSubMenu(recentMenu, wxS("Fichiers récents"));
    fileMenu.AppendSeparator();
    AppendItem(fileMenu, wxID_EXIT, "Quitter");

    AppendItem(toolsMenu, ID_SCHOOL, "Etablissement...");
    AppendItem(toolsMenu, ID_ROOMS, "Salles...");
    toolsMenu.AppendSeparator();
    AppendItem(toolsMenu, ID_USERS, "Utilisateurs...");
    AppendItem(toolsMenu, ID_CHANGE_USER, "Changer d'utilisateur...");
    toolsMenu.AppendSeparator();
    AppendItem(toolsMenu, ID_PROVIDERS, "Fournisseurs...");

    AppendItem(helpMenu, wxID_HELP_CONTENTS, "Aide");
    helpMenu.AppendSeparator();
    AppendItem(helpMenu, wxID_ABOUT, wxString::Format(wxS("À propos de %s"), AppName()));

    for (int i = 0; i < LABEL_FORMAT_COUNT; ++i)
        labelFormatMenu.AppendRadioItem(ID_LABEL_FORMAT_FIRST + i, g_labelFormats[i].name);
    // GTK marks the first radio item of a group: set the mark where it belongs.
    labelFormatMenu.Check(ID_LABEL_FORMAT_FIRST + g_labelFormatIndex, true);
    labelFormatMenu.AppendSeparator();
    AppendItem(labelFormatMenu, ID_LABEL_HEADER, wxS("En-tête des étiquettes..."));

    viewMenu.AppendRadioItem(ID_DAY_VIEW, "Jour");
    viewMenu.AppendRadioItem(ID_WEEK_VIEW, "Semaine");
    viewMenu.Check(ID_WEEK_VIEW, true);
}

std::vector<wxString> CMainFrame::BarImagePaths()
{
    std::vector<wxString> paths;
    AddImages(paths, k_topBackground, k_topTools, WXSIZEOF(k_topTools), false);
    AddImages(paths, k_tabBackground, k_tabs, WXSIZEOF(k_tabs), false);
    AddImages(paths, k_commandBackground, k_commandTools, WXSIZEOF(k_commandTools), true);
    paths.push_back(ImagePath(k_statusBackground));
    return paths;
}

void CMainFrame::CreateMainToolBar()
{
    topBar = new CMyToolBar(this);
    topBar->background = LoadImage(k_topBackground);
    for (const CBarItem& tool : k_topTools)
        AddBarTool(topBar, tool, false);
    topBar->Realize();
}

void CMainFrame::CreateTabBar()
{
    tabBar = new CMyTab(this);
    tabBar->background = LoadImage(k_tabBackground);
    for (const CBarItem& tab : k_tabs)
    {
        const wxString image(tab.image);
        tabBar->AddTab(LoadImage(image + ".png"), tab.id, LoadImage(image + "_h.png"), LoadImage(image + "_p.png"),
                       tab.label);
    }
    tabBar->Realize();
}

void CMainFrame::CreateCommandToolBar()
{
    commandBar = new CMyToolBar(this);
    commandBar->background = LoadImage(k_commandBackground);
    for (const CBarItem& tool : k_commandTools)
        AddBarTool(commandBar, tool, true);
    commandBar->Realize();
}

void CMainFrame::CreateCustomStatusBar()
{
    statusBar = new CMyStatusBar(this);
    statusBar->background = LoadImage(k_statusBackground);
    statusBar->FitToBackground();
}

void CMainFrame::CreateSearchBox()
{
    searchBox = new CMySearchBox(commandBar, wxString());
    searchBox->SetHint(wxS("Rechercher une étiquette"));
    searchBox->SetToolTip(wxS("Entrez le nom ou le numéro CE de l'étiquette à rechercher"));
}

void CMainFrame::LayoutChildren()
{
    CMainLayoutInput in;
    const wxSize client = GetClientSize();
    in.width = client.x;
    in.height = client.y;
    in.topHeight = topBar ? topBar->GetSize().y : 0;
    in.tabHeight = tabBar ? tabBar->GetSize().y : 0;
    in.commandHeight = commandBar ? commandBar->GetSize().y : 0;
    in.statusHeight = statusBar ? statusBar->GetSize().y : 0;
    in.toolsWidth = commandBar ? commandBar->toolsWidth : 0;
    in.searchHeight = searchBox ? searchBox->GetSize().y : 0;
    const CMainLayout layout = ComputeMainLayout(in);

    if (topBar)
        topBar->SetSize(layout.topBar);
    if (tabBar)
        tabBar->SetSize(layout.tabBar);
    if (commandBar)
        commandBar->SetSize(layout.commandBar);
    if (searchBox)
        searchBox->SetSize(layout.searchBox);
    pageRect = layout.page;
    PlaceChildWindow(activePage, pageRect);
    if (statusBar)
        statusBar->SetSize(layout.statusBar);
}

// The pages behind other tabs are built when first asked for: start-up builds only the one shown.
wxWindow* CMainFrame::GetPage(int index)
{
    if (pages[index])
        return pages[index];
    wxWindow* page = nullptr;
    switch (index)
    {
    case PAGE_CALENDAR: page = new CCalendarChildView(this); break;
    case PAGE_MANIPS: page = new CManipChildView(this); break;
    case PAGE_STOCK: page = new CStockChildView(this); break;
    case PAGE_BASKET: page = new CBasketChildView(this); break;
    default: page = new CLabelChildView(this); break;
    }
    page->Hide();
    pages[index] = page;
    // As if it had been there when the document came: a list page fills at its first showing.
    if (viewsRefreshed)
        page->InitDialog();
    return page;
}

void CMainFrame::ShowView(wxWindow* page)
{
    if (!page || page == activePage)
        return;
    wxWindow* previous = activePage;
    // Active first: the report the page makes while it is being shown is the one taken.
    activePage = page;
    PlaceChildWindow(page, pageRect);
    page->Show();
    page->SetFocus();
    if (previous)
        previous->Hide();
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (pages[i] == page && pageStates[i])
            UpdateCommands(*pageStates[i]);
}

void CMainFrame::RefreshViews()
{
    viewsRefreshed = true;
    for (wxWindow* page : pages)
        if (page)
            page->InitDialog();
}

void CMainFrame::UpdateTitle()
{
    wxString title = g_document.title;
    if (g_document.readOnly)
        title += " (Lecture seule)";
    SetTitle(title + " - " + AppName());
}

void CMainFrame::ReportPageState(const wxWindow* page, const CCommandState& state)
{
    if (!page)
        return;
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (pages[i] == page)
            pageStates[i] = state;
    // A hidden page reports too (its init-dialog, its list's events): it must not change what the
    // shown page's commands and status say.
    if (page == activePage)
        UpdateCommands(state);
}

void CMainFrame::SetSearchCompletions(const wxArrayString& keys)
{
    if (searchBox)
        searchBox->AutoComplete(keys);
}

void CMainFrame::MarkOptionsChanged()
{
    g_options.changed = true;
}

void CMainFrame::UpdateCommands(const CCommandState& state)
{
    fileMenu.Enable(ID_IMPORT, state.import);
    fileMenu.Enable(ID_EXPORT, state.exportFile);
    fileMenu.Enable(ID_ORDER_FORM, state.orderForm);
    fileMenu.Enable(wxID_PAGE_SETUP, state.print);
    fileMenu.Enable(wxID_PRINT, state.print);
    if (commandBar)
    {
        commandBar->EnableTool(wxID_PRINT, state.print);
        commandBar->EnableTool(wxID_ADD, state.add);
        commandBar->EnableTool(wxID_REMOVE, state.remove);
        commandBar->EnableTool(ID_VIEW_MENU, state.view);
        commandBar->EnableTool(ID_ADD_TO_BASKET, state.addToBasket);
        commandBar->EnableTool(ID_LABEL_FORMAT_MENU, state.labelFormat);
        commandBar->EnableTool(ID_CUSTOM_LABEL, state.customLabel);
        commandBar->EnableTool(ID_SAFETY_SHEET, state.safetySheet);
    }
    if (searchBox)
        searchBox->Enable(state.search);
    if (statusBar)
    {
        statusBar->text = state.status;
        statusBar->Refresh();
    }
}

void CMainFrame::StartPlacementTracking()
{
    trackedRect = GetRect();
    // A maximised start is complete only when the window manager has maximised the window:
    // the moves and sizes on the way are its own, not the user's.
    awaitingMaximise = g_options.maximized && !CountsAsMaximised();
    trackPlacement = true;
}

bool CMainFrame::CountsAsMaximised() const
{
    if (IsMaximized())
        return true;
    // Some window managers fill the screen without saying the window is maximised: a window
    // covering its whole display counts as maximised, so its size never becomes the restored one.
    const int display = wxDisplay::GetFromWindow(this);
    return display != wxNOT_FOUND && GetRect().Contains(wxDisplay(display).GetClientArea());
}

void CMainFrame::SavePlacement()
{
    const bool maximised = CountsAsMaximised();
    if (awaitingMaximise)
    {
        if (!maximised)
            return;
        awaitingMaximise = false;
    }
    bool different = maximised != g_options.maximized;
    g_options.maximized = maximised;
    // A maximised or minimised window keeps the restored rectangle stored before.
    if (!maximised && !IsIconized())
    {
        const wxRect rect = GetRect();
        if (rect != trackedRect)
        {
            trackedRect = rect;
            if (rect.x != g_options.x || rect.y != g_options.y || rect.width != g_options.width ||
                rect.height != g_options.height)
            {
                g_options.x = rect.x;
                g_options.y = rect.y;
                g_options.width = rect.width;
                g_options.height = rect.height;
                different = true;
            }
        }
    }
    if (different)
        g_options.changed = true;
}

void CMainFrame::PopupToolMenu(CMyToolBar* bar, int toolId, wxMenu* menu)
{
    wxRect rect;
    if (!bar || !bar->GetToolRect(toolId, rect))
        return;
    const wxPoint point = ScreenToClient(bar->ClientToScreen(wxPoint(rect.x, rect.y + rect.height - 2)));
    PopupMenu(menu, point);
}

void CMainFrame::FocusActivePage()
{
    SetFocus();
    if (activePage)
        activePage->SetFocus();
}

void CMainFrame::OnMove(wxMoveEvent& event)
{
    if (trackPlacement)
        SavePlacement();
    event.Skip();
}

void CMainFrame::OnSize(wxSizeEvent& event)
{
    LayoutChildren();
    if (trackPlacement)
        SavePlacement();
    event.Skip();
}

void CMainFrame::OnSetFocus(wxFocusEvent& event)
{
    if (activePage)
        activePage->SetFocus();
    event.Skip();
}

void CMainFrame::OnFileMenu(wxCommandEvent&)
{
    PopupToolMenu(topBar, wxID_FILE, &fileMenu);
}

void CMainFrame::OnToolsMenu(wxCommandEvent&)
{
    PopupToolMenu(topBar, ID_TOOLS_MENU, &toolsMenu);
}

void CMainFrame::OnHelpMenu(wxCommandEvent&)
{
    PopupToolMenu(topBar, wxID_HELP, &helpMenu);
}

void CMainFrame::OnLabelFormatMenu(wxCommandEvent&)
{
    PopupToolMenu(commandBar, ID_LABEL_FORMAT_MENU, &labelFormatMenu);
}

void CMainFrame::OnViewMenu(wxCommandEvent& event)
{
    PopupToolMenu(commandBar, ID_VIEW_MENU, &viewMenu);
    event.Skip(false);
}

void CMainFrame::OnTab(wxCommandEvent& event)
{
    const int index = event.GetId() - ID_TAB_CALENDAR;
    if (index >= 0 && index < PAGE_COUNT)
        ShowView(GetPage(index));
}

void CMainFrame::OnViewCommand(wxCommandEvent& event)
{
    if (!activePage)
        return;
    // The page's handler must not hand the command back up to this window.
    event.StopPropagation();
    activePage->GetEventHandler()->ProcessEvent(event);
}

void CMainFrame::OnFileViewCommand(wxCommandEvent& event)
{
    OnViewCommand(event);
    event.Skip(false);
}

void CMainFrame::OnHelp(wxCommandEvent&)
{
    const wxString path = ProgramFile("Aide/index.htm");
    if (!wxFileName::FileExists(path))
        return;
    wxLogNull noLog;
    wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(path)));
}

void CMainFrame::OnAbout(wxCommandEvent&)
{
    const wxString name = AppName();
    ShowMessageBox(wxString::Format(wxS("%s\n\nGestion du laboratoire de sciences : stock, commandes, agenda des "
                                        "salles, manipulations et étiquettes de sécurité des produits chimiques."),
                                    name),
                   wxOK | wxICON_INFORMATION, this);
}

namespace
{
// The administration dialogs need level 2; false when refused.
template <typename Dialog>
bool RunAdministrationDialog(wxWindow* parent)
{
    if (!CheckAccessLevel(2))
        return false;
    Dialog dialog(parent);
    dialog.ShowModal();
    return true;
}
}

void CMainFrame::OnSchool(wxCommandEvent&)
{
    RunAdministrationDialog<CSchoolDialog>(this);
}

void CMainFrame::OnRooms(wxCommandEvent&)
{
    RunAdministrationDialog<CLocationsDialog>(this);
}

void CMainFrame::OnUsers(wxCommandEvent&)
{
    // A changed colour shows at once in the calendar.
    if (RunAdministrationDialog<CUsersDialog>(this) && activePage)
        activePage->Refresh();
}

void CMainFrame::OnChangeUser(wxCommandEvent&)
{
    // An accepted user is made current by the dialog; a cancelled one leaves the current user.
    CIdentDialog dialog(this);
    dialog.ShowModal();
}

void CMainFrame::OnProviders(wxCommandEvent&)
{
    RunAdministrationDialog<CProvidersDialog>(this);
}
