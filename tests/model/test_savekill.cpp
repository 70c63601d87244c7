// A save killed at any moment, replacing the file or writing it in place: the next open finds the old
// or the new version, byte for byte, and the next save leaves no temporary behind.
// TESSAROC_SOAK_KILLS sets the number of kills (30 by default).
#include <gtest/gtest.h>

#include "model/document.h"
#include "tests/model/filebytes.h"
#include "tests/model/largedocument.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The hidden temporaries of the safe writer in the folder.
size_t Temporaries(const wxString& folder)
{
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, ".*.tmp-*", wxDIR_FILES | wxDIR_HIDDEN);
    return names.size();
}

// Saves the document to `path` in a child process; kills it after `delay` unless negative.
void SaveInChild(CDocument& doc, const wxString& path, std::chrono::microseconds delay)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(doc.Save(path) ? 0 : 1);
    if (delay.count() >= 0)
    {
        usleep(static_cast<useconds_t>(delay.count()));
        kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (delay.count() < 0)
    {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

// Kills saves of a large document at random moments; after each, the next open finds the old or the
// new version, byte for byte. With `inPlace`, a second name of the file makes every save write it in
// place, behind its copy of the previous content.
void SoakKilledSaves(bool inPlace)
{
    wxString folder = wxFileName::CreateTempFileName("tessaroc-kill");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString target = folder + "/labo.tqx";

    CUser* const previousUser = g_document.currentUser;
    g_document.currentUser = nullptr;
    CDocument doc;
    FillLargeDocument(doc, 20000, 2000);
    const wxString versions[2] = {"Version ancienne", "Version nouvelle"};
    std::string bytes[2];
    for (int v = 1; v >= 0; --v)
    {
        doc.stock[0]->name = versions[v];
        ASSERT_TRUE(doc.Save(target));
        doc.CloseLock();
        bytes[v] = ReadFileBytes(target);
        // Both versions load.
        CDocument check;
        ASSERT_TRUE(check.Load(target));
        ASSERT_EQ(check.stock[0]->name, versions[v]);
    }
    ASSERT_NE(bytes[0], bytes[1]);
    if (inPlace)
    {
        ASSERT_EQ(link(target.fn_str(), (folder + "/autre-nom.tqx").fn_str()), 0);
    }

    // How long a save takes in a child, to spread the kills over it and a little after.
    const auto start = std::chrono::steady_clock::now();
    SaveInChild(doc, target, std::chrono::microseconds(-1));
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(ReadFileBytes(target), bytes[0]);

    const char* setting = std::getenv("TESSAROC_SOAK_KILLS");
    const int kills = setting ? std::max(1, std::atoi(setting)) : 30;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, saveTime.count() * 6 / 5);
    int found[2] = {0, 0};
    int leftTemporaries = 0;
    int putBack = 0;
    for (int k = 0; k < kills; ++k)
    {
        const std::string before = ReadFileBytes(target);
        const int current = before == bytes[1] ? 1 : 0;
        doc.stock[0]->name = versions[1 - current];
        SaveInChild(doc, target, std::chrono::microseconds(moment(random)));
        putBack += wxFileExists(folder + "/.~labo.tqx.bak") ? 1 : 0;
        {
            // The next open.
            CDocument check;
            EXPECT_TRUE(check.Load(target)) << "kill " << k << ", seed " << seed;
        }
        EXPECT_FALSE(wxFileExists(folder + "/.~labo.tqx.bak"));
        const std::string after = ReadFileBytes(target);
        const bool known = after == bytes[0] || after == bytes[1];
        EXPECT_TRUE(known) << "kill " << k << ", seed " << seed << ": " << after.size() << " bytes";
        if (!known)
            break;
        ++found[after == bytes[1] ? 1 : 0];
        leftTemporaries += Temporaries(folder) > 0 ? 1 : 0;
    }
    std::printf("%s: %d kills over saves of %lld ms (seed %u): old version %d, new version %d, "
                "temporary left after %d, previous content put back by the open after %d\n",
                inPlace ? "in place" : "replacing", kills, static_cast<long long>(saveTime.count() / 1000), seed,
                found[0], found[1], leftTemporaries, putBack);

    // The next save, by a process started after the kills, leaves no temporary.
    SaveInChild(doc, target, std::chrono::microseconds(-1));
    EXPECT_EQ(Temporaries(folder), 0u);
    if (inPlace)
    {
        EXPECT_EQ(ReadFileBytes(folder + "/autre-nom.tqx"), ReadFileBytes(target));
    }

    g_document.currentUser = previousUser;
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
}

TEST(SaveKilled, TheFileIsAlwaysTheOldOrTheNewVersion)
{
    SoakKilledSaves(false);
}

TEST(SaveKilled, WrittenInPlaceTheFileIsAlwaysTheOldOrTheNewVersion)
{
    SoakKilledSaves(true);
}
