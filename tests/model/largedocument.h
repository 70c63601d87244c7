// A large document of a laboratory that has kept years of stock and bookings, for the soak test
// and the benchmarks. Only the built-in administrator, without a password: it opens with no login.
#pragma once

#include "model/document.h"

#include <wx/datetime.h>
#include <wx/string.h>

// Builds stock article i with every field cycled from i, so a long run repeats its providers,
// rooms, types and units: i = 7 gives count 7, threshold 0, "Fournisseur 7", "Matériel", "Salle
// 7", unit "ml" and recipient "Elève". The article is made with new and handed to the caller.
inline CArticle* MakeLargeDocumentArticle(int i)
{
    static const wxString types[] = {"Consommable", wxS("Matériel")};
    static const wxString units[] = {"mg", "g", "ml", "cl", "l"};
    CArticle* article = new CArticle;
    article->name = wxString::Format(wxS("Éprouvette graduée %d mL"), i);
    article->count = i % 250;
    article->threshold = i % 7;
    article->provider = wxString::Format("Fournisseur %d", i % 100);
    article->reference = wxString::Format("REF-%06d", i);
    article->price = (i % 1000) / 7.0;
    article->type = types[i % 2];
    article->location = wxString::Format("Salle %d", i % 20);
    // Only every fifth article (i % 5 == 0) gets a comment, and that one holds quotes, an
    // ampersand and angle brackets.
    article->comment = i % 5 ? wxString() : wxString(wxS("Bouchon \"rodé\" & étiquette <rouge>"));
    // The day stays within 1 to 28 so the date exists in every month; the month index runs 0 to 11
    // and the year 2020 to 2026.
    article->date = wxDateTime(1 + i % 28, static_cast<wxDateTime::Month>(i % 12), 2020 + i % 7);
    article->userName = "Administrateur";
    article->quantity = (i % 97) / 4.0;
    article->unit = units[i % 5];
    article->recipient = i % 2 ? wxS("Elève") : wxS("Professeur");
    return article;
}

// `articles` stock articles, `bookings` bookings, the school, 100 providers and 20 rooms.
inline void FillLargeDocument(CDocument& doc, int articles, int bookings)
{
    doc.Clear();
    doc.AddDefaultUser();
    doc.AddDefaultProvider();
    for (int i = 0; i < articles; ++i)
        doc.stock.Add(MakeLargeDocumentArticle(i));
    for (int i = 0; i < bookings; ++i)
    {
        CEvent* event = new CEvent;
        event->name = wxString::Format("TP %d : titrage", i);
        event->location = wxString::Format("Salle %d", i % 20);
        // Bookings start between 08:00 and 17:45 on a quarter hour, in 2024 to 2026, and last 90
        // minutes.
        event->start = wxDateTime(1 + i % 28, static_cast<wxDateTime::Month>(i % 12), 2024 + i % 3, 8 + i % 10,
                                  (i % 4) * 15, 0);
        event->end = event->start + wxTimeSpan::Minutes(90);
        event->teacher = "Administrateur";
        event->manip = wxString::Format("Manipulation %d", i % 50);
        event->count = 10 + i % 25;
        event->status = i % 7;
        event->comment = i % 3 ? wxString() : wxString(wxS("Prévoir les blouses.\nSalle à aérer."));
        event->date = wxDateTime(1 + i % 28, static_cast<wxDateTime::Month>(i % 12), 2024);
        event->userName = "Administrateur";
        doc.events.Add(event);
    }
    // The 100 providers and 20 rooms carry exactly the names the articles and bookings cycle
    // through with i % 100 and i % 20.
    for (int i = 0; i < 100; ++i)
    {
        CProvider* provider = new CProvider;
        provider->name = wxString::Format("Fournisseur %d", i);
        provider->address = "12 rue des Sciences\n75005 Paris\nFrance";
        provider->tel = "01 23 45 67 89";
        provider->email = "commandes@example.com";
        doc.providers.Add(provider);
    }
    for (int i = 0; i < 20; ++i)
        doc.rooms.Add(wxString::Format("Salle %d", i));
    doc.school.name = wxS("Lycée Marie Curie");
    doc.UpdateBasketTotal();
}
