// Saving and loading a large document, beside the toolkit's XML reader alone on the same file and
// the writing of the same bytes alone. Goals: load within 1.5 x the bare XML read, save within
// 2 x the bare write.
#include "bench/benchtiming.h"
#include "model/document.h"
#include "platform/password.h"
#include "platform/safefile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
const int k_stock = 20000;
const int k_basket = 2000;
const int k_events = 10000;
const int k_manips = 1000;
const int k_users = 50;
const int k_providers = 100;
const int k_rooms = 20;
const int k_runs = 7;

double MedianMs(const std::function<void()>& run)
{
    return ::MedianMs(k_runs, run);
}

wxDateTime Day(int i)
{
    return wxDateTime(1 + i % 28, static_cast<wxDateTime::Month>(i % 12), 2020 + i % 7);
}

CArticle* MakeArticle(int i)
{
    static const wxString types[] = {"Consommable", wxS("Matériel")};
    static const wxString units[] = {"mg", "g", "ml", "cl", "l"};
    CArticle* article = new CArticle;
    article->name = wxString::Format(wxS("Éprouvette graduée %d mL"), i);
    article->count = i % 250;
    article->threshold = i % 7;
    article->provider = wxString::Format("Fournisseur %d", i % k_providers);
    article->reference = wxString::Format("REF-%06d", i);
    article->price = (i % 1000) / 7.0;
    article->type = types[i % 2];
    article->location = wxString::Format("Salle %d", i % k_rooms);
    article->comment = i % 5 ? wxString() : wxString(wxS("Bouchon \"rodé\" & étiquette <rouge>"));
    article->date = Day(i);
    article->userName = "Marie";
    article->quantity = (i % 97) / 4.0;
    article->unit = units[i % 5];
    article->recipient = i % 2 ? wxS("Elève") : wxS("Professeur");
    return article;
}

void Fill(CDocument& doc)
{
    for (int i = 0; i < k_stock; ++i)
        doc.stock.Add(MakeArticle(i));
    for (int i = 0; i < k_basket; ++i)
        doc.basket.Add(MakeArticle(i * 7));
    for (int i = 0; i < k_events; ++i)
    {
        CEvent* event = new CEvent;
        event->name = wxString::Format("TP %d : titrage", i);
        event->location = wxString::Format("Salle %d", i % k_rooms);
        event->start = wxDateTime(1 + i % 28, static_cast<wxDateTime::Month>(i % 12), 2024 + i % 3, 8 + i % 10,
                                  (i % 4) * 15, i % 60);
        event->end = event->start + wxTimeSpan::Minutes(90);
        event->teacher = wxString::Format("Professeur %d", i % k_users);
        event->manip = wxString::Format("Manipulation %d", i % k_manips);
        event->count = 10 + i % 25;
        event->status = i % 7;
        event->comment = i % 3 ? wxString() : wxString(wxS("Prévoir les blouses.\nSalle à aérer."));
        event->date = Day(i);
        event->userName = "Marie";
        doc.events.Add(event);
    }
    for (int i = 0; i < k_manips; ++i)
    {
        CManip* manip = new CManip;
        manip->name = wxString::Format("Manipulation %d", i);
        manip->level = "2 nde";
        manip->recipe = wxS("1. Préparer la solution.\n2. Remplir la burette.\n3. Titrer jusqu'au virage.");
        manip->date = Day(i);
        manip->userName = "Marie";
        for (int a = 0; a < 5; ++a)
            manip->articles.Add(MakeArticle(i * 5 + a));
        manip->files.Add(wxString::Format("/home/labo/Fiches/manip-%d.pdf", i));
        manip->files.Add(wxString::Format(wxS("/home/labo/Fiches/sécurité %d.odt"), i));
        doc.manips.Add(manip);
    }
    // One verifier made once: the save then measures the writer, not the password hashing.
    const wxString verifier = MakePasswordVerifier("motdepasse");
    for (int i = 0; i < k_users; ++i)
    {
        CUser* user = new CUser;
        user->name = wxString::Format("Professeur %d", i);
        user->password = verifier;
        user->level = i % 3;
        user->colour = i % 6;
        doc.users.Add(user);
    }
    for (int i = 0; i < k_providers; ++i)
    {
        CProvider* provider = new CProvider;
        provider->name = wxString::Format("Fournisseur %d", i);
        provider->address = "12 rue des Sciences\n75005 Paris\nFrance";
        provider->tel = "01 23 45 67 89";
        provider->email = "commandes@example.com";
        doc.providers.Add(provider);
    }
    for (int i = 0; i < k_rooms; ++i)
        doc.rooms.Add(wxString::Format("Salle %d", i));
    doc.school.name = wxS("Lycée Marie Curie");
}

void Measure(CDocument& source, const wxString& path, const char* setting)
{
    const wxString copy = path + ".copie";
    bool saved = true;
    const double saveMs = MedianMs([&] { saved = source.Save(path) && saved; });
    source.CloseLock();

    std::string bytes;
    ReadWholeFile(path, bytes, nullptr);
    const double plainWriteMs = MedianMs([&] {
        wxFFile file(copy, "wb");
        file.Write(bytes.data(), bytes.size());
        file.Close();
    });
    const double safeWriteMs = MedianMs([&] { SafeWriteFile(copy, bytes, nullptr); });

    const double xmlMs = MedianMs([&] {
        wxXmlDocument xml;
        xml.Load(path);
    });
    const double xmlBlanksMs = MedianMs([&] {
        wxXmlDocument xml;
        xml.Load(path, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
    });

    CDocument loaded;
    bool read = true;
    const double loadMs = MedianMs([&] { read = loaded.Load(path) && read; });
    const bool same = loaded.stock.size() == source.stock.size() && loaded.events.size() == source.events.size() &&
                      loaded.manips.size() == source.manips.size() && loaded.users.size() == source.users.size();

    std::printf("%s\n", setting);
    std::printf("  file size                     %10zu bytes, median of %d runs%s\n", bytes.size(), k_runs,
                saved && read && same ? "" : " -- SAVE OR LOAD FAILED");
    std::printf("  save                          %8.1f ms\n", saveMs);
    std::printf("  bare write (fwrite)           %8.1f ms  save = %.2f x (goal 2 x)\n", plainWriteMs,
                saveMs / plainWriteMs);
    std::printf("  bare safe write (fsync)       %8.1f ms  save = %.2f x\n", safeWriteMs, saveMs / safeWriteMs);
    std::printf("  load                          %8.1f ms\n", loadMs);
    std::printf("  bare XML read                 %8.1f ms  load = %.2f x (goal 1.5 x)\n", xmlMs, loadMs / xmlMs);
    std::printf("  bare XML read, blanks kept    %8.1f ms  load = %.2f x\n", xmlBlanksMs, loadMs / xmlBlanksMs);
    wxRemoveFile(copy);
}
}

int main()
{
    std::setlocale(LC_ALL, "");
    wxInitializer init;
    if (!init.IsOk())
        return 1;

    const wxString path = wxFileName::CreateTempFileName("bench-doc");
    CDocument source;
    Fill(source);
    std::printf("document: %d stock, %d basket, %d bookings, %d procedures (5 articles, 2 files), %d users, "
                "%d providers\n",
                k_stock, k_basket, k_events, k_manips, k_users, k_providers);
    Measure(source, path, std::getenv("TZ") ? "TZ set" : "TZ unset (the C library checks /etc/localtime at every date)");
    if (!std::getenv("TZ"))
    {
        // The same with the time zone named once, as a program can do at start-up.
        setenv("TZ", ":/etc/localtime", 1);
        tzset();
        Measure(source, path, "TZ=:/etc/localtime");
    }
    wxRemoveFile(path);
    return 0;
}
