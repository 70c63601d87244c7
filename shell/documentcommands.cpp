// The main window's commands on the whole document: new, open, recent files, save, quit.
#include "shell/mainframe.h"

#include "model/document.h"
#include "model/texts.h"
#include "platform/busycursor.h"
#include "platform/gui/messagebox.h"
#include "platform/programfile.h"
#include "shell/identdialog.h"
#include "shell/options.h"
#include "shell/recentfiles.h"
#include "ui/access.h"
#include "ui/filechooser.h"
#include "ui/statusbar.h"
#include "ui/tabbar.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>

namespace
{
const char* const k_fileFilter = "Fichiers Tessaroc|*.tqx|Tous les fichiers|*.*";

wxString FileNamePart(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

// The reason of a failed save: the system's text, but for a file that another instance holds.
wxString SaveErrorReason(uint32_t error)
{
    if (error == EWOULDBLOCK)
        return wxString::Format(wxS("Le fichier est ouvert dans une autre fenêtre de %s ou sur un autre ordinateur."),
                                AppName());
    return SystemErrorText(error);
}

// Only the built-in account, without a password: nobody needs to log in.
bool NeedsLogin(const CDocument& document)
{
    return !(document.users.size() == 1 && document.users[0]->builtIn && document.users[0]->password.empty());
}
}

bool CMainFrame::QuerySaveChanges()
{
    if (!g_document.modified)
        return true;
    const int answer =
        ShowMessageBox(wxString::Format("Voulez-vous enregistrer les modifications de %s?", g_document.title),
                       wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
        return Save();
    return answer == wxNO;
}

void CMainFrame::OnNew(wxCommandEvent&)
{
    if (CheckAccessLevel(1) && QuerySaveChanges())
    {
        ResetDocument(false);
        RefreshViews();
        UpdateTitle();
    }
    FocusActivePage();
}

void CMainFrame::OnOpen(wxCommandEvent&)
{
    if (QuerySaveChanges())
    {
        wxString path;
        if (ChooseFile(this, "Ouvrir", wxString(), k_fileFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST, path))
            OpenDocument(path);
    }
    FocusActivePage();
}

void CMainFrame::WaitForPreload(CDocumentPreload& preload)
{
    if (preload.IsDone())
        return;
    // The window is drawn, titled with the document's name, and busy while the file is read; it takes no
    // command, and the page of the new document it starts with stays hidden.
    SetTitle(FileNamePart(preload.GetPath()) + " - " + AppName());
    wxWindow* hidden = activePage;
    if (hidden)
        hidden->Hide();
    const wxString status = statusBar ? statusBar->text : wxString();
    if (statusBar)
    {
        statusBar->text = wxString::Format("Ouverture de %s...", FileNamePart(preload.GetPath()));
        statusBar->Refresh();
    }
    {
        CBusyCursorScope busy;
        wxWindowDisabler disabled;
        // A loop of its own: the program's main loop may not run yet. The reading wakes it up when it ends,
        // just before it is marked done: a loop woken in between looks again a moment later rather than
        // sleeping on with nothing left to wake it.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        while (!preload.IsDone())
            loop.DispatchTimeout(50);
    }
    if (statusBar)
    {
        statusBar->text = status;
        statusBar->Refresh();
    }
    if (hidden)
        hidden->Show();
}

bool CMainFrame::OpenDocument(const wxString& path, CDocumentPreload* preload)
{
    const bool preloaded = preload && preload->GetPath() == path;
    if (preloaded)
        WaitForPreload(*preload);
    // The load shows the busy cursor itself.
    const bool loaded = preloaded ? g_document.Load(*preload) : g_document.Load(path);
    if (!loaded)
    {
        UpdateTitle();
        ReportOpenError(path);
        return false;
    }

    wxWindow* hidden = nullptr;
    if (!NeedsLogin(g_document))
    {
        g_document.currentUser = g_document.users[0];
    }
    else
    {
        // Nothing of the document shows before its login: the page would draw its records behind the dialog.
        hidden = activePage;
        if (hidden)
            hidden->Hide();
        CIdentDialog dialog(this);
        // Nothing read from a file whose login failed stays in memory.
        if (dialog.ShowModal() != wxID_OK)
            ResetDocument(true);
    }

    RefreshViews();
    UpdateTitle();
    if (hidden)
        hidden->Show();
    if (tabBar)
        tabBar->SelectFirstTab();
    AddRecentFile(path);
    if (g_document.readOnly)
        ShowMessageBox(wxString::Format(wxS("Le fichier %s est en lecture seule ou déjà en cours d'utilisation.\r\n"
                                            "Vous devrez enregistrer vos modifications avec un nom de fichier "
                                            "différent."),
                                        g_document.title),
                       wxOK | wxICON_EXCLAMATION, this);
    return true;
}

void CMainFrame::ReportOpenError(const wxString& path)
{
    const wxString reason =
        g_document.lastError != 0 ? SystemErrorText(g_document.lastError) : wxString("Ce fichier n'est pas valide.");
    ShowMessageBox(wxString::Format("%s ne peut pas ouvrir le fichier %s.\n\n%s", AppName(), FileNamePart(path), reason),
                   wxOK | wxICON_ERROR, this);
}

void CMainFrame::ReportSaveError(const wxString& path)
{
    ShowMessageBox(wxString::Format("%s ne peut pas enregistrer le fichier %s.\n\n%s", AppName(), FileNamePart(path),
                                    g_document.lastErrorDetail.empty() ? SaveErrorReason(g_document.lastError)
                                                                       : g_document.lastErrorDetail),
                   wxOK | wxICON_ERROR, this);
}

bool CMainFrame::Save()
{
    if (!CheckAccessLevel(1))
        return false;
    const wxString path = g_document.path;
    // A document opened read-only is saved under a name of the user's choice.
    if (path.empty() || g_document.readOnly)
        return SaveAs();
    if (g_document.FileChangedOnDisk())
    {
        const int answer = ShowMessageBox(
            wxString::Format(wxS("Le fichier %s a été enregistré par une autre fenêtre ou un autre ordinateur depuis "
                                 "que vous l'avez ouvert.\r\nOui : le remplacer par ce document.\r\nNon : "
                                 "enregistrer ce document sous un autre nom.\r\nAnnuler : ne rien enregistrer."),
                             g_document.title),
            wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, this);
        if (answer == wxNO)
            return SaveAs();
        if (answer != wxYES)
            return false;
    }
    if (!WriteDocument(path))
        return false;
    UpdateTitle();
    return true;
}

bool CMainFrame::WriteDocument(const wxString& path)
{
    // The save shows the busy cursor itself.
    const bool saved = g_document.Save(path);
    if (!saved)
        ReportSaveError(path);
    return saved;
}

bool CMainFrame::SaveAs()
{
    if (!CheckAccessLevel(1))
        return false;
    // In the document's own folder: a copy saved in the working folder under the same name would pass for
    // the original.
    const wxString defaultFile = g_document.path.empty()
                                     ? g_document.title
                                     : wxFileName(wxFileName(g_document.path).GetPath(), g_document.title).GetFullPath();
    wxString path;
    if (!ChooseFile(this, "Enregistrer sous", defaultFile, k_fileFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path))
        return false;
    // The dialog asked before replacing a file; its own file saved by someone else since is worth a word more.
    if (g_document.FileChangedOnDisk() && IsSameFile(path, g_document.path) &&
        ShowMessageBox(wxString::Format(wxS("Le fichier %s a été enregistré par une autre fenêtre ou un autre "
                                            "ordinateur depuis que vous l'avez ouvert.\r\nVoulez-vous le remplacer "
                                            "par ce document?"),
                                        FileNamePart(path)),
                       wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
        return false;
    if (!WriteDocument(path))
        return false;
    UpdateTitle();
    AddRecentFile(path);
    return true;
}

void CMainFrame::OnSave(wxCommandEvent&)
{
    Save();
    FocusActivePage();
}

void CMainFrame::OnSaveAs(wxCommandEvent&)
{
    SaveAs();
    FocusActivePage();
}

void CMainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (QuerySaveChanges() || !event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
}

void CMainFrame::OnRecentFile(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index >= g_options.recent.size())
        return;
    const wxString path = g_options.recent[index];
    if (!wxFileName::FileExists(path))
    {
        const int answer = ShowMessageBox(
            wxString::Format(wxS("Le fichier %s est introuvable.\r\nVoulez-vous le retirer de la liste des fichiers "
                                 "récents?"),
                             FileNamePart(path)),
            wxYES_NO | wxICON_EXCLAMATION, this);
        if (answer == wxYES)
        {
            g_options.recent.RemoveAt(index);
            g_options.changed = true;
            UpdateRecentFilesMenu();
        }
        return;
    }
    if (QuerySaveChanges())
        OpenDocument(path);
}

void CMainFrame::AddRecentFile(const wxString& path)
{
    if (!AddRecentPath(g_options.recent, path))
        return;
    g_options.changed = true;
    UpdateRecentFilesMenu();
}

void CMainFrame::UpdateRecentFilesMenu()
{
    while (recentMenu->GetMenuItemCount() > 0)
        recentMenu->Destroy(recentMenu->FindItemByPosition(0));
    if (g_options.recent.empty())
    {
        recentMenu->Append(wxID_FILE1, wxS("Aucun fichier récent"));
        recentMenu->Enable(wxID_FILE1, false);
        return;
    }
    for (size_t i = 0; i < g_options.recent.size(); ++i)
    {
        // Entries beyond the ninth are listed but open nothing.
        const int id = i < RECENT_FILES_MAX ? wxID_FILE1 + static_cast<int>(i) : wxID_ANY;
        recentMenu->Append(id, RecentFileMenuText(g_options.recent[i]));
    }
}
