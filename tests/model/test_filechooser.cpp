// The extension a save dialog adds to a name typed without one.
#include <gtest/gtest.h>

#include "ui/filechooser.h"

#include <ostream>

static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

TEST(FileChooser, ANameWithoutExtensionTakesTheChosenFiltersOne)
{
    const wxString documents = "Fichiers Tessaroc|*.tqx|Tous les fichiers|*.*";
    const wxString csv = wxS("Fichiers CSV (séparateur: point-virgule)|*.csv;*.CSV|Tous les fichiers|*");
    const struct
    {
        const char* path;
        const wxString* wildcard;
        int filter;
        const char* expected;
    } cases[] = {
        {"/home/prof/Labo", &documents, 0, "/home/prof/Labo.tqx"},
        {"/home/prof/Labo.", &documents, 0, "/home/prof/Labo.tqx"},
        {"/home/prof/Labo.tqx", &documents, 0, "/home/prof/Labo.tqx"},
        {"/home/prof/Labo.TQX", &documents, 0, "/home/prof/Labo.TQX"},
        {"/home/prof/Labo.xml", &documents, 0, "/home/prof/Labo.xml"},
        {"/home/prof/Labo", &documents, 1, "/home/prof/Labo"},           // any file: nothing added
        {"/home/prof/Labo", &documents, 5, "/home/prof/Labo"},           // no such filter
        {"/home/prof/v1.2/Labo", &documents, 0, "/home/prof/v1.2/Labo.tqx"}, // a dot of the folder
        {"/home/prof/.labo", &documents, 0, "/home/prof/.labo.tqx"},     // a hidden name has no extension
        {"/home/prof/Stock", &csv, 0, "/home/prof/Stock.csv"},           // the first pattern
        {"/home/prof/Stock", &csv, 1, "/home/prof/Stock"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddFilterExtension(c.path, *c.wildcard, c.filter), wxString(c.expected)) << c.path << " " << c.filter;
    EXPECT_EQ(AddFilterExtension("/x/Bon", "Fichiers PDF|*.pdf|Tous les fichiers|*.*", 0), "/x/Bon.pdf");
}
