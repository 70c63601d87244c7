// The one open document: every record, the users, the rooms and the file lock.
#pragma once

#include "model/article.h"
#include "model/event.h"
#include "model/manip.h"
#include "platform/safefile.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

struct CImportReport;

struct CProvider
{
    wxString name = "Nouveau fournisseur";
    wxString address;
    wxString tel;
    wxString fax;
    wxString internet;
    wxString email;
    wxString clientCode;
};

struct CSchool
{
    wxString name;
    wxString address;
    wxString address2;
    wxString tel;
    wxString id;
};

struct CUser
{
    CUser();

    void SetPassword(const wxString& clear);
    bool CheckPassword(const wxString& typed) const;
    // The password line holds a verifier, not a clear password of an older file.
    bool HasVerifier() const;
    // "Invité", "Utilisateur" or "Administrateur"; a level outside 0 to 2 shows as its number.
    wxString GetLevelName() const;

    wxString name;
    wxString password;
    int level = 0;
    bool builtIn = false;
    int colour = 0;
};

WX_DEFINE_ARRAY_PTR(CUser*, CUserArray);
WX_DEFINE_ARRAY_PTR(CProvider*, CProviderArray);

class CDocument;

// A document file read ahead, on a worker thread or at once, into records that
// CDocument::Load takes. The program starts reading its first document this way while it
// builds its window. The reading sees only its own copies of what it needs from the document.
class CDocumentPreload
{
public:
    enum EThread
    {
        PRELOAD_HERE,
        PRELOAD_ON_WORKER
    };

    // `onDone` runs on the reading thread once the file is read (or refused), before IsDone turns true.
    CDocumentPreload(const CDocument& document, const wxString& path, EThread thread,
                     std::function<void()> onDone = {});
    CDocumentPreload(const CDocumentPreload&) = delete;
    CDocumentPreload& operator=(const CDocumentPreload&) = delete;
    ~CDocumentPreload();

    wxString GetPath() const;
    // The reading has ended: CDocument::Load takes it without waiting.
    bool IsDone() const;

private:
    friend class CDocument;
    struct CRead;
    std::unique_ptr<CRead> m_read;
};

class CDocument
{
public:
    CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument();

    // Defaults and resets.
    void Clear();
    void ClearStock();
    void ClearBasket();
    void ClearUsers();
    void ClearProviders();
    void AddDefaultUser();
    void AddDefaultProvider();

    // Look-ups: the first match in array order, or null.
    CArticle* FindStockArticle(const CArticle& article) const;
    CArticle* FindBasketArticle(const CArticle& article) const;
    CArticle* FindStockArticleByName(const wxString& name) const;
    CProvider* FindProvider(const wxString& name) const;
    CUser* FindUser(const wxString& name) const;

    // Name lists: the list is emptied first.
    void GetStockNames(wxArrayString& names) const;
    void GetUserNames(wxArrayString& names) const;
    void GetProviderNames(wxArrayString& names) const;
    void GetManipNames(wxArrayString& names) const;
    wxString GetCurrentUserName() const;

    void UpdateBasketTotal();
    void ResolveEventUsers();

    void SetFileName(const wxString& path);
    bool OpenLock(const wxString& path);
    void CloseLock();

    // The document file.
    bool Load(const wxString& path);
    // Takes what the preload read (waiting for it) as Load does; the preload is used up.
    bool Load(CDocumentPreload& preload);
    bool Save(const wxString& path);
    // The file at `path` is no longer the version that was read or last saved (another window or
    // computer saved it since); false for a document without a file, or when the file is gone.
    bool FileChangedOnDisk() const;

    // CSV exchange. The import tells what it read in `report` when given, and calls `working` about
    // ten times a second while it reads, so that a window can repaint.
    bool ImportStock(const wxString& path, CImportReport* report = nullptr,
                     const std::function<void()>& working = std::function<void()>());
    bool ExportStock(const wxString& path) const;
    bool ExportBasket(const wxString& path) const;

    uint32_t lastError = 0;
    // What the last failed save adds to the system's text: the places where its copy of the previous
    // content could not be made. Empty otherwise.
    wxString lastErrorDetail;
    bool readOnly = false;
    bool modified = false;
    wxString title = "Sans titre.tqx";
    wxString path;
    CEventArray events;
    CManipArray manips;
    CArticleArray stock;
    CArticleArray basket;
    double basketTotal = 0;
    CSchool school;
    wxArrayString rooms;
    CUserArray users;
    CUser* currentUser = nullptr;
    CProviderArray providers;
    FILE* lockFile = nullptr;
    // The version of the file that was read or last saved.
    CFileStamp fileStamp;
    // Counts the times Clear deleted the records: a window that keeps pointers to records drops them when it
    // changes (a repaint may come while a login runs over a document just read).
    unsigned int generation = 0;
    // Count the times ClearStock and ClearBasket deleted the articles of each, for the list that points to
    // them: emptying the basket leaves the stock list's rows standing, and a stock import the basket's.
    unsigned int stockGeneration = 0;
    unsigned int basketGeneration = 0;
};

extern CDocument g_document;
extern bool g_basketChanged;
extern bool g_stockChanged;
extern bool g_manipsChanged;
