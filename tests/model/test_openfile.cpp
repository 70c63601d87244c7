// Opening attached files: how paths are shown, what may be handed to the desktop, the question before a
// runnable file, and the desktop's own launcher with a handler of the test's own.
#include <gtest/gtest.h>

#include "platform/gui/openfile.h"
#include "tests/messageboxes.h"
#include "tests/model/filebytes.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <vector>

static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

namespace
{
// Records what reaches the launcher and the questions asked; answers them in order.
class OpenFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previousLauncher = SetFileLauncher([this](const wxString& path, wxString& reason) {
            launched.push_back(path);
            reason = launchReason;
            return launchReason.empty();
        });
    }
    void TearDown() override
    {
        SetFileLauncher(previousLauncher);
    }

    static void MakeExecutable(const wxString& path) { chmod(path.fn_str(), 0755); }

    ScratchFolder folder;
    std::vector<wxString> launched;
    wxString launchReason;
    guitest::CMessageBoxAnswerer questions{wxYES};

private:
    FileLauncher previousLauncher;
};
}

TEST(FilePath, NameAndFolderAsTheListShowsThem)
{
    const struct
    {
        const char* path;
        bool windows;
        const char* name;
        const char* folder;
    } cases[] = {
        {"/home/labo/Fiches/TP.pdf", false, "TP.pdf", "/home/labo/Fiches"},
        {"/TP.pdf", false, "TP.pdf", "/"},
        {"/home/labo//TP 1.pdf", false, "TP 1.pdf", "/home/labo"},
        // A backslash in a Linux name is part of the name.
        {"/home/labo/a\\b.pdf", false, "a\\b.pdf", "/home/labo"},
        {"TP.pdf", false, "TP.pdf", ""},
        {"C:\\Documents\\Chimie\\TP.pdf", true, "TP.pdf", "C:\\Documents\\Chimie"},
        {"C:\\TP.pdf", true, "TP.pdf", "C:\\"},
        {"d:/Fiches/TP.odt", true, "TP.odt", "d:/Fiches"},
        {"\\\\serveur\\labo\\TP.pdf", true, "TP.pdf", "\\\\serveur\\labo"},
        {"C:TP.pdf", false, "C:TP.pdf", ""},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(IsWindowsPath(test.path), test.windows);
        wxString name;
        wxString folder;
        SplitFilePath(test.path, name, folder);
        EXPECT_EQ(name, test.name);
        EXPECT_EQ(folder, test.folder);
    }
}

TEST_F(OpenFileTest, OnlyAnAbsolutePathToAnExistingRegularFileIsReady)
{
    const wxString pdf = folder.Write("TP.pdf", "%PDF");
    const wxString link = folder.File("lien.pdf");
    ASSERT_EQ(symlink(pdf.fn_str(), link.fn_str()), 0);
    const wxString dangling = folder.File("perdu.pdf");
    ASSERT_EQ(symlink(folder.File("absent.pdf").fn_str(), dangling.fn_str()), 0);
    wxFileName relative(pdf);
    relative.MakeRelativeTo(wxGetCwd());

    const struct
    {
        wxString path;
        EOpenCheck check;
        int error;
    } cases[] = {
        {pdf, OPEN_CHECK_READY, 0},
        {link, OPEN_CHECK_READY, 0},
        {folder.File("absent.pdf"), OPEN_CHECK_REFUSED, ENOENT},
        {dangling, OPEN_CHECK_REFUSED, ENOENT},
        {pdf + "/x", OPEN_CHECK_REFUSED, ENOTDIR},
        {folder.Path(), OPEN_CHECK_REFUSED, EISDIR},
        {"/dev/null", OPEN_CHECK_REFUSED, EINVAL},
        {relative.GetFullPath(), OPEN_CHECK_REFUSED, ENOENT},
        {"C:\\Documents\\TP.pdf", OPEN_CHECK_REFUSED, ENOENT},
        {"", OPEN_CHECK_REFUSED, ENOENT},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.path);
        int error = -1;
        EXPECT_EQ(CheckFileToOpen(test.path, error), test.check);
        EXPECT_EQ(error, test.error);
    }
}

TEST_F(OpenFileTest, WhatCanRunIsToldByTheDesktopsContentTypeNotTheExecuteBit)
{
    const std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";
    const std::string windowsProgram("MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xff\xff\x00\x00", 16);
    const std::string launcher = "[Desktop Entry]\nType=Application\nName=Labo\nExec=xterm\n";
    std::string elf = ReadFileBytes("/bin/true");
    ASSERT_GT(elf.size(), 1000u);
    const struct
    {
        const char* name;
        std::string bytes;
        bool executeBit;
        EOpenCheck check;
    } cases[] = {
        {"FDS.pdf", pdf, false, OPEN_CHECK_READY},
        {"copie de la clef.pdf", pdf, true, OPEN_CHECK_READY}, // the bit a FAT stick gives every file
        {"photo.jpg", "\xff\xd8\xff\xe0", true, OPEN_CHECK_READY},
        {"notes.txt", "Rincer abondamment.\n", true, OPEN_CHECK_READY},
        {"stock.csv", "Code;Nom\n1;Acide\n", false, OPEN_CHECK_READY},
        {"setup.exe", windowsProgram, false, OPEN_CHECK_RUNNABLE},
        {"setup.exe ", windowsProgram, false, OPEN_CHECK_RUNNABLE}, // what Windows calls setup.exe
        {"setup.exe.", windowsProgram, false, OPEN_CHECK_RUNNABLE},
        {"setup.exe. .", "", false, OPEN_CHECK_RUNNABLE}, // empty: the name alone tells
        {"lancer.sh", "#!/bin/sh\necho\n", false, OPEN_CHECK_RUNNABLE},
        {"lancer", "#!/bin/sh\necho\n", false, OPEN_CHECK_RUNNABLE}, // no extension: its first bytes
        {"mesure.py", "#!/usr/bin/env python3\nprint(1)\n", false, OPEN_CHECK_RUNNABLE},
        {"outil", elf, false, OPEN_CHECK_RUNNABLE},
        {"outil.pdf", elf, true, OPEN_CHECK_READY},     // the desktop hands it to the PDF reader
        {"outil.pdf.", elf, false, OPEN_CHECK_RUNNABLE}, // a name that tells nothing: its first bytes
        {"Labo.desktop", launcher, false, OPEN_CHECK_RUNNABLE},
        {"x.desktop.", launcher, false, OPEN_CHECK_RUNNABLE},
        {"installer.msi", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8), false, OPEN_CHECK_RUNNABLE},
        {"outil.jar", std::string("PK\x03\x04", 4), false, OPEN_CHECK_RUNNABLE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        const wxString path = folder.Write(c.name, c.bytes);
        chmod(path.fn_str(), c.executeBit ? 0755 : 0644);
        int error = -1;
        EXPECT_EQ(c.check, CheckFileToOpen(path, error));
        EXPECT_EQ(0, error);
    }
}

TEST_F(OpenFileTest, ThePathReachesTheLauncherWholeAndRunnableFilesAskFirst)
{
    // Spaces, quotes and a leading "-" in the name: one path, handed over as it is.
    const wxString odd = folder.Write("-TP \"acide\" 'base' ;$(x).pdf", "%PDF");
    wxString reason;
    EXPECT_EQ(OpenFileSafely(odd, nullptr, reason), OPEN_RESULT_OPENED);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], odd);
    EXPECT_TRUE(questions.messages.empty());

    const wxString script = folder.Write("installer.sh", "#!/bin/sh\n");
    questions.answer = wxNO;
    EXPECT_EQ(OpenFileSafely(script, nullptr, reason), OPEN_RESULT_DECLINED);
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_EQ(questions.messages[0].text, wxS("Le fichier installer.sh peut lancer un programme.\nVoulez-vous vraiment l'ouvrir?"));
    EXPECT_EQ(questions.messages[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
    EXPECT_EQ(launched.size(), 1u);
    questions.answer = wxYES;
    EXPECT_EQ(OpenFileSafely(script, nullptr, reason), OPEN_RESULT_OPENED);
    EXPECT_EQ(launched.back(), script);

    // A refusal gives the system's text and launches nothing; so does a Windows path.
    for (const wxString& path : {folder.File("disparu.pdf"), wxString("C:\\Fiches\\TP.pdf")})
    {
        EXPECT_EQ(OpenFileSafely(path, nullptr, reason), OPEN_RESULT_FAILED);
        EXPECT_EQ(reason, wxSysErrorMsgStr(ENOENT));
    }
    EXPECT_EQ(launched.size(), 2u);

    // A launcher that finds no application gives its own reason.
    launchReason = "Aucune application pour ce type";
    EXPECT_EQ(OpenFileSafely(odd, nullptr, reason), OPEN_RESULT_FAILED);
    EXPECT_EQ(reason, launchReason);
}

// The desktop's launcher itself, in a desktop of the test's own: one handler for PDF files, a shell
// script that writes each argument it gets on a line of its own. Environment set before the first
// use of the desktop's application database in this process (each test runs in a process of its own).
TEST(DesktopLauncher, HandsThePathToTheTypesApplicationOrSaysThereIsNone)
{
    ScratchFolder desktop;
    const wxString marker = desktop.File("arguments.txt");
    const wxString handler = desktop.Write("bin/voir-pdf", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$TESSAROC_MARKER\"\n");
    chmod(handler.fn_str(), 0755);
    desktop.Write("data/applications/tessaroc-voir-pdf.desktop",
                  std::string("[Desktop Entry]\nType=Application\nName=Voir\nExec=") + handler.utf8_str().data() +
                      " %f\nMimeType=application/pdf;\n");
    desktop.Write("config/mimeapps.list", "[Default Applications]\napplication/pdf=tessaroc-voir-pdf.desktop\n");
    // The types database of the system, but none of its applications.
    wxFileName::Mkdir(desktop.File("system"));
    ASSERT_EQ(symlink("/usr/share/mime", desktop.File("system/mime").fn_str()), 0);
    setenv("XDG_DATA_HOME", desktop.File("data").fn_str(), 1);
    setenv("XDG_DATA_DIRS", desktop.File("system").fn_str(), 1);
    setenv("XDG_CONFIG_HOME", desktop.File("config").fn_str(), 1);
    setenv("XDG_CONFIG_DIRS", desktop.File("config").fn_str(), 1);
    setenv("TESSAROC_MARKER", marker.fn_str(), 1);

    const wxString pdf = desktop.Write("Fiches/TP \"1\" -x.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    wxString reason;
    ASSERT_EQ(OpenFileSafely(pdf, nullptr, reason), OPEN_RESULT_OPENED) << reason.utf8_str();
    wxStopWatch watch;
    {
        wxLogNull quiet;
        while (ReadFileBytes(marker).empty() && watch.Time() < 10000)
            wxMilliSleep(20);
    }
    EXPECT_EQ(ReadFileBytes(marker), std::string(pdf.utf8_str()) + "\n");

    const wxString unknown = desktop.Write("Fiches/mesure.tessaroc-inconnu", std::string("\x01\x02\x03\x00\xff", 5));
    EXPECT_EQ(OpenFileSafely(unknown, nullptr, reason), OPEN_RESULT_FAILED);
    EXPECT_FALSE(reason.empty());
}
