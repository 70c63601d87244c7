// A document in a folder that several teacher accounts share: each save leaves the file with its
// owner, group and mode, so that the next colleague opens it and saves it in turn; a file that
// cannot be saved opens read-only. The accounts are made for the test (it needs root) and removed.
#include <gtest/gtest.h>

#include "model/document.h"
#include "tests/model/filebytes.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
struct CAccount
{
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Tried again a few times: the account tools refuse to run while another one holds /etc/passwd.
bool RunCommand(const std::string& command)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        if (std::system((command + " >/dev/null 2>&1").c_str()) == 0)
            return true;
        usleep(200000);
    }
    return false;
}

// What a step as an account ends with.
enum EOutcome
{
    DONE = 0,
    LOAD_FAILED = 2,
    READ_ONLY = 3,
    ARTICLES_MISSING = 4,
    SAVE_FAILED = 5,
    CHILD_FAILED = 6,
};

class SharedFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "the accounts of a shared folder are made with useradd, which needs root";
        if (access("/usr/sbin/useradd", X_OK) != 0)
            GTEST_SKIP() << "useradd is missing";
        const std::string suffix = std::to_string(getpid());
        staff = "tqs" + suffix;
        ASSERT_TRUE(RunCommand("groupadd " + staff));
        staffGid = getgrnam(staff.c_str())->gr_gid;
        char base[] = "/tmp/tessaroc-shared-XXXXXX";
        ASSERT_TRUE(mkdtemp(base));
        root = base;
        ASSERT_EQ(chmod(root.c_str(), 0755), 0);
        for (const char* letter : {"a", "b", "c"})
        {
            CAccount account;
            account.name = "tq" + suffix + letter;
            ASSERT_TRUE(RunCommand("useradd -M -U -s /usr/sbin/nologin -G " + staff + " " + account.name)) << account.name;
            const passwd* entry = getpwnam(account.name.c_str());
            ASSERT_TRUE(entry);
            account.uid = entry->pw_uid;
            account.gid = entry->pw_gid;
            // Each account's own state folder, where the copies that a shared folder cannot take go.
            const std::string state = root + "/state-" + account.name;
            ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
            ASSERT_EQ(chown(state.c_str(), account.uid, account.gid), 0);
            accounts.push_back(account);
        }
        folder = root + "/labo";
        document = folder + "/Commun.tqx";
    }

    void TearDown() override
    {
        if (!root.empty())
            wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
        for (const CAccount& account : accounts)
            EXPECT_TRUE(RunCommand("userdel " + account.name)) << account.name;
        if (!staff.empty())
        {
            EXPECT_TRUE(RunCommand("groupdel " + staff));
        }
    }

    // Runs the step in a child process that is the account, with its groups.
    int AsAccount(const CAccount& account, const std::function<int()>& step)
    {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
        {
            if (initgroups(account.name.c_str(), account.gid) != 0 || setresgid(account.gid, account.gid, account.gid) != 0 ||
                setresuid(account.uid, account.uid, account.uid) != 0)
                _exit(CHILD_FAILED);
            setenv("XDG_STATE_HOME", (root + "/state-" + account.name).c_str(), 1);
            _exit(step());
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return CHILD_FAILED;
        return WEXITSTATUS(status);
    }

    // As the account: opens the document, checks that it holds every article added so far, and, with a
    // name, adds an article of that name and saves.
    int OpenAndSave(const CAccount& account, const std::vector<wxString>& articles, const wxString& added)
    {
        return AsAccount(account, [&] {
            CDocument doc;
            if (!doc.Load(wxString(document)))
                return static_cast<int>(LOAD_FAILED);
            for (const wxString& name : articles)
                if (!doc.FindStockArticleByName(name))
                    return static_cast<int>(ARTICLES_MISSING);
            if (doc.readOnly)
                return static_cast<int>(READ_ONLY);
            if (added.empty())
                return static_cast<int>(DONE);
            CArticle* article = new CArticle(wxString(account.name));
            article->name = added;
            doc.stock.Add(article);
            return static_cast<int>(doc.Save(wxString(document)) ? DONE : SAVE_FAILED);
        });
    }

    static struct stat Info(const std::string& path)
    {
        struct stat info = {};
        stat(path.c_str(), &info);
        return info;
    }

    // Every name in the folder but the document's.
    std::vector<std::string> Others() const
    {
        std::vector<std::string> names;
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.GetFirst(&name, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
            if (name != "Commun.tqx")
                names.push_back(name.ToStdString());
        return names;
    }

    std::string staff;
    gid_t staffGid = 0;
    std::string root;
    std::string folder;
    std::string document;
    std::vector<CAccount> accounts;
};
}

TEST_F(SharedFolder, EachSaveLeavesTheFileAsTheNextColleagueNeedsIt)
{
    enum
    {
        ROOT = -1
    };
    struct Step
    {
        int account;
        bool saves;     // else only opens it
        bool replaced;  // the save puts a new file in its place (a new inode), else writes it in place
    };
    struct Case
    {
        const char* what;
        mode_t folderMode;
        bool folderStaff; // the folder's group is the shared group, else root's
        int fileOwner;    // an account, or ROOT
        mode_t fileMode;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"group folder without setgid, the file root's", 0777, false, ROOT, 0660,
         {{0, true, false}, {1, false, false}, {2, true, false}, {0, false, false}}},
        {"a folder the savers cannot write", 0755, false, ROOT, 0660,
         {{0, true, false}, {1, false, false}, {2, true, false}, {0, false, false}}},
        {"sticky folder, the file another account's", 01777, false, 0, 0660,
         {{1, true, false}, {2, false, false}, {2, true, false}, {0, true, true}, {1, false, false}}},
        {"setgid group folder: its owner's save replaces the file", 02775, true, 0, 0664,
         {{0, true, true}, {1, false, false}, {2, true, false}, {0, false, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        {
            CDocument doc;
            doc.AddDefaultUser();
            ASSERT_TRUE(doc.Save(wxString(document)));
        }
        const uid_t owner = c.fileOwner == ROOT ? 0 : accounts[static_cast<size_t>(c.fileOwner)].uid;
        ASSERT_EQ(chown(document.c_str(), owner, staffGid), 0);
        ASSERT_EQ(chmod(document.c_str(), c.fileMode), 0);
        ASSERT_EQ(chown(folder.c_str(), 0, c.folderStaff ? staffGid : 0), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        std::vector<wxString> articles;
        for (size_t s = 0; s < c.steps.size(); ++s)
        {
            const Step& step = c.steps[s];
            const CAccount& account = accounts[static_cast<size_t>(step.account)];
            SCOPED_TRACE("step " + std::to_string(s) + " by " + account.name);
            const ino_t inode = Info(document).st_ino;
            const wxString added = step.saves ? wxString::Format("Article %zu", s) : wxString();
            ASSERT_EQ(OpenAndSave(account, articles, added), DONE);
            if (step.saves)
                articles.push_back(added);
            const struct stat info = Info(document);
            EXPECT_EQ(info.st_uid, owner);
            EXPECT_EQ(info.st_gid, staffGid);
            EXPECT_EQ(info.st_mode & 07777, c.fileMode);
            if (step.saves)
            {
                EXPECT_EQ(info.st_ino != inode, step.replaced);
            }
            EXPECT_EQ(Others(), std::vector<std::string>());
        }
        // No copy of a previous version was left in any account's own folder either.
        for (const CAccount& account : accounts)
        {
            wxArrayString left;
            EXPECT_EQ(wxDir::GetAllFiles(root + "/state-" + account.name, &left, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN), 0u)
                << account.name;
        }
    }
}

// A file that the shared group may only read opens read-only for its members, whose save then
// fails without touching it.
TEST_F(SharedFolder, AFileTheGroupMayOnlyReadOpensReadOnly)
{
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    {
        CDocument doc;
        doc.AddDefaultUser();
        ASSERT_TRUE(doc.Save(wxString(document)));
    }
    ASSERT_EQ(chown(document.c_str(), 0, staffGid), 0);
    ASSERT_EQ(chmod(document.c_str(), 0640), 0);
    const std::string before = ReadFileBytes(document);
    EXPECT_EQ(OpenAndSave(accounts[0], {}, wxString()), READ_ONLY);
    EXPECT_EQ(AsAccount(accounts[1],
                        [this] {
                            CDocument doc;
                            return doc.Load(wxString(document)) && !doc.Save(wxString(document)) ? 0 : 1;
                        }),
              0);
    EXPECT_EQ(ReadFileBytes(document), before);
    EXPECT_EQ(Others(), std::vector<std::string>());
}
