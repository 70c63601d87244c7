// The stock import and the stock and basket exports, byte for byte.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/utils.h"
#include "tests/model/filebytes.h"
#include "tests/model/hugefiles.h"

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char k_stockHeader[] = "Nom;Quantit\xE9;Seuil;Fournisseur;R\xE9"
                             "f\xE9rence;Prix unitaire;Type;Lieu de stockage;Commentaire;Modifi\xE9 le;Modifi\xE9 par\r\n";
const char k_basketHeader[] = "Nom;Quantit\xE9;Fournisseur;R\xE9"
                              "f\xE9rence;Prix unitaire;Montant total;Modifi\xE9 le;Modifi\xE9 par\r\n";

const wxDateTime k_date(14, wxDateTime::Dec, 2026);

// Byte-exact expectations hold French decimals and dates.
bool IsFrenchLocale()
{
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0 && DateToString(k_date) == "14/12/2026";
}

// Articles are stamped with the current user of the one open document.
class CsvExchange : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousUser = g_document.currentUser;
        m_user.name = "Claire";
        g_document.currentUser = &m_user;
    }
    void TearDown() override { g_document.currentUser = m_previousUser; }

    static CArticle* Add(CArticleArray& articles, const wxString& name)
    {
        CArticle* article = new CArticle;
        article->name = name;
        article->date = k_date;
        article->userName = "Marie";
        articles.Add(article);
        return article;
    }

    CDocument m_doc;

private:
    CUser m_user;
    CUser* m_previousUser = nullptr;
};

// The fields an import fills, in one line: name|count|threshold|price|provider|author|date.
std::string Summary(const CArticle& a)
{
    const wxString text = wxString::Format("%s|%d|%d|%s|%s|%s|%s", a.name, a.count, a.threshold,
                                           PriceToString(false, a.price), a.provider, a.userName,
                                           DateToString(a.date));
    return std::string(text.utf8_str());
}

std::vector<std::string> Summaries(const CArticleArray& articles)
{
    std::vector<std::string> lines;
    for (const CArticle* article : articles)
        lines.push_back(Summary(*article));
    return lines;
}
}

TEST_F(CsvExchange, EmptyExportsHoldTheHeadersAndTheBasketTotal)
{
    if (!IsFrenchLocale())
        GTEST_SKIP() << "run under LC_ALL=fr_FR.UTF-8";
    CsvFile stock;
    ASSERT_TRUE(m_doc.ExportStock(stock.Path()));
    EXPECT_EQ(stock.Bytes(), k_stockHeader);

    CsvFile basket;
    ASSERT_TRUE(m_doc.ExportBasket(basket.Path()));
    EXPECT_EQ(basket.Bytes(), std::string(k_basketHeader) + ";;;;Total;0,00 \x80;;\r\n");
    EXPECT_EQ(basket.Bytes().size(), 107u);
}

TEST_F(CsvExchange, StockRowsFollowTheGrammar)
{
    if (!IsFrenchLocale())
        GTEST_SKIP() << "run under LC_ALL=fr_FR.UTF-8";
    CArticle* vial = Add(m_doc.stock, "Fiole; 250 mL");
    vial->count = 12;
    vial->threshold = 3;
    vial->provider = "Verrerie Dupont";
    vial->reference = "FJ-250";
    vial->price = 3.5;
    vial->type = wxS("Matériel");
    vial->location = "Salle B12";
    vial->comment = wxS("Bouchon \"rodé\"");
    CArticle* blank = Add(m_doc.stock, "Nouvel article");
    blank->date = wxDateTime();
    blank->userName.clear();

    CsvFile file;
    ASSERT_TRUE(m_doc.ExportStock(file.Path()));
    EXPECT_EQ(file.Bytes(), std::string(k_stockHeader) +
                                "\"Fiole; 250 mL\";12;3;Verrerie Dupont;FJ-250;3,50 \x80;Mat\xE9riel;Salle B12;"
                                "\"Bouchon \"\"rod\xE9\"\"\";14/12/2026;Marie\r\n"
                                "Nouvel article;0;0;;;0,00 \x80;;;;-;\r\n");
}

TEST_F(CsvExchange, BasketRowsAndTotalAsTheyStand)
{
    if (!IsFrenchLocale())
        GTEST_SKIP() << "run under LC_ALL=fr_FR.UTF-8";
    CArticle* beaker = Add(m_doc.basket, wxS("Bécher"));
    beaker->count = 2;
    beaker->price = 1.25;
    beaker->total = 2.5;
    m_doc.basketTotal = 9.99; // not recomputed by the export

    CsvFile file;
    ASSERT_TRUE(m_doc.ExportBasket(file.Path()));
    EXPECT_EQ(file.Bytes(), std::string(k_basketHeader) +
                                "B\xE9"
                                "cher;2;;;1,25 \x80;2,50 \x80;14/12/2026;Marie\r\n"
                                ";;;;Total;9,99 \x80;;\r\n");
    EXPECT_EQ(m_doc.basketTotal, 9.99);
}

TEST_F(CsvExchange, ImportsReadHeadersCellsAndDefaults)
{
    if (!IsFrenchLocale())
        GTEST_SKIP() << "run under LC_ALL=fr_FR.UTF-8";
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<std::string> articles;
    };
    const Case cases[] = {
        {"headers in another case and order",
         "prix UNITAIRE;QUANTIT\xC9;nom;seuil\r\n3,50 \x80;12;Ac\xE9tone;2\r\n",
         {u8"Acétone|12|2|3,50||Claire|-"}},
        {"counts are leading integers", "Nom;Quantit\xE9\r\nA;12 flacons\r\nB;flacons\r\nC;\r\n",
         {"A|12|0|0,00||Claire|-", "B|0|0|0,00||Claire|-", "C|0|0|0,00||Claire|-"}},
        {"prices with a point or a comma", "Nom;Prix unitaire\r\nA;3.50\r\nB;3,50 \x80\r\nC;\r\n",
         {"A|0|0|3,50||Claire|-", "B|0|0|3,50||Claire|-", "C|0|0|0,00||Claire|-"}},
        {"empty rows are skipped", "Nom;Fournisseur\r\nA;P\r\n\r\n;\r\nB;Q\r\n",
         {"A|0|0|0,00|P|Claire|-", "B|0|0|0,00|Q|Claire|-"}},
        {"a present author column is taken as it is", "Nom;modifi\xE9 PAR\r\nA;\r\nB;Paul\r\n",
         {"A|0|0|0,00|||-", "B|0|0|0,00||Paul|-"}},
        {"no name column", "Prix unitaire;Autre\r\n2,00 \x80;x\r\n", {"Nouvel article|0|0|2,00||Claire|-"}},
        {"dates, unset ones included", "Nom;Modifi\xE9 le\r\nA;14/12/2026\r\nB;-\r\nC;\r\n",
         {"A|0|0|0,00||Claire|14/12/2026", "B|0|0|0,00||Claire|-", "C|0|0|0,00||Claire|-"}},
        {"Windows-1252 file", "Nom\r\n\xC9thanol\r\n", {u8"Éthanol|0|0|0,00||Claire|-"}},
        {"UTF-8 file with its mark", "\xEF\xBB\xBFNom\r\n\xC3\x89thanol\r\n", {u8"Éthanol|0|0|0,00||Claire|-"}},
        {"header row alone", "Nom;Quantit\xE9\r\n", {}},
        {"text after a closing quote", "Nom;Seuil\r\n\"B\"y;3\r\n", {"By|0|3|0,00||Claire|-"}},
        {"NUL bytes dropped", std::string("Nom;Quantit\xE9\r\nA\0B;1\0\0002\r\n", 22), {"AB|12|0|0,00||Claire|-"}},
        {"UTF-16LE without a mark", std::string("N\0o\0m\0\r\0\n\0\xC9\0t\0h\0e\0r\0", 20), {u8"Éther|0|0|0,00||Claire|-"}},
        {"UTF-16BE with its mark", std::string("\xFE\xFF\0N\0o\0m\0\r\0\n\0\xC9\0t\0h\0e\0r", 22),
         {u8"Éther|0|0|0,00||Claire|-"}},
        {"a price out of range", "Nom;Prix unitaire\r\nA;1e400\r\nB;-1e400\r\n", {"A|0|0|0,00||Claire|-", "B|0|0|0,00||Claire|-"}},
    };
    for (const Case& c : cases)
    {
        CDocument doc;
        Add(doc.stock, "Ancien");
        CsvFile file(c.bytes);
        EXPECT_TRUE(doc.ImportStock(file.Path())) << c.name;
        EXPECT_EQ(Summaries(doc.stock), c.articles) << c.name;
        EXPECT_TRUE(doc.modified) << c.name;
    }
}

// Each of these once replaced the stock with nothing, or with some of its rows lost.
TEST_F(CsvExchange, AnImportThatCannotBeReadRightChangesNothing)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"no known header", "a;b\r\nc;d\r\n"},
        {"blank first line", "\r\nNom\r\nA\r\n"},
        {"a quote never closed", "Nom;Quantit\xE9\r\nA;1\r\n\"B;2\r\nC;3\r\nD;4\r\n"},
        // 40,000 line feeds, then 30,000 separators and a field: once 6 x 10^8 cells.
        {"a first row far above the data", std::string(40000, '\n') + std::string(30000, ';') + "x"},
    };
    for (const auto& c : cases)
    {
        CDocument doc;
        CArticle* kept = Add(doc.stock, "Ancien");
        CsvFile file(c.bytes);
        EXPECT_FALSE(doc.ImportStock(file.Path())) << c.name;
        ASSERT_EQ(doc.stock.GetCount(), 1u) << c.name;
        EXPECT_EQ(doc.stock[0], kept) << c.name;
        EXPECT_FALSE(doc.modified) << c.name;
    }

    CArticle* kept = Add(m_doc.stock, "Ancien");
    CsvFile file;
    EXPECT_FALSE(m_doc.ImportStock(file.MissingPath()));
    SparseFile huge(4294967296LL + 1);
    ASSERT_TRUE(huge.IsOk());
    EXPECT_FALSE(m_doc.ImportStock(huge.Path()));
    ASSERT_EQ(m_doc.stock.GetCount(), 1u);
    EXPECT_EQ(m_doc.stock[0], kept);
    EXPECT_FALSE(m_doc.modified);
}

TEST_F(CsvExchange, RunningOutOfMemoryLeavesTheStock)
{
#ifdef TESSAROC_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than a ceiling allows";
#else
    // 100,000 articles: some ceilings below hold the file and its table but not the articles.
    std::string bytes = "Nom;Fournisseur;R\xE9" "f\xE9rence\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "Article " + std::to_string(i) + ";Fournisseur de verrerie;REF-" + std::to_string(i) + "\r\n";
    CsvFile file(bytes);
    CArticle* kept = Add(m_doc.stock, "Ancien");
    ExpectDoneOrRefusedUnderCeilings(16, 1024, [this, &file, kept] {
        if (!m_doc.ImportStock(file.Path()))
            return m_doc.stock.GetCount() == 1 && m_doc.stock[0] == kept && !m_doc.modified ? 1 : 3;
        return m_doc.stock.GetCount() == 100000 && m_doc.stock[99999]->reference == "REF-99999" ? 0 : 4;
    });
#endif
}

TEST_F(CsvExchange, ExportedStockImportsBackInOrder)
{
    CArticle* acid = Add(m_doc.stock, wxS("H₂SO₄ 98 %; pur"));
    acid->count = 4;
    acid->threshold = 1;
    acid->provider = "Chimie & Co";
    acid->reference = "A-12";
    acid->price = 12.456;
    acid->type = "Consommable";
    acid->location = wxS("Réserve");
    acid->comment = "ligne 1\nligne 2";
    acid->total = 49.8;
    CArticle* glass = Add(m_doc.stock, wxS("Bécher"));
    glass->date = wxDateTime();

    CsvFile file;
    ASSERT_TRUE(m_doc.ExportStock(file.Path()));
    EXPECT_EQ(file.Bytes().compare(0, 3, "\xEF\xBB\xBF"), 0) << "a subscript needs UTF-8";

    CDocument imported;
    ASSERT_TRUE(imported.ImportStock(file.Path()));
    ASSERT_EQ(imported.stock.GetCount(), 2u);
    const CArticle& a = *imported.stock[0];
    EXPECT_EQ(a.name, acid->name);
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(a.threshold, 1);
    EXPECT_EQ(a.provider, acid->provider);
    EXPECT_EQ(a.reference, acid->reference);
    EXPECT_DOUBLE_EQ(a.price, 12.46);
    EXPECT_EQ(a.type, acid->type);
    EXPECT_EQ(a.location, acid->location);
    EXPECT_EQ(a.comment, acid->comment);
    EXPECT_TRUE(a.date.IsSameDate(k_date));
    EXPECT_EQ(a.userName, "Marie");
    EXPECT_EQ(a.total, 0);
    EXPECT_EQ(imported.stock[1]->name, glass->name);
    EXPECT_FALSE(imported.stock[1]->date.IsValid());
}

// The UTF-8 export once read past its buffer on a NUL followed by a character Windows-1252 lacks.
TEST_F(CsvExchange, ATextWithANulAndACharacterBeyondWindows1252IsExported)
{
    if (!IsFrenchLocale())
        GTEST_SKIP() << "run under LC_ALL=fr_FR.UTF-8";
    CArticle* water = Add(m_doc.stock, wxString(L"H\0\u2082O", 4));
    water->date = wxDateTime();
    CsvFile file;
    ASSERT_TRUE(m_doc.ExportStock(file.Path()));
    EXPECT_EQ(file.Bytes(), "\xEF\xBB\xBF" u8"Nom;Quantité;Seuil;Fournisseur;Référence;Prix unitaire;Type;Lieu de stockage;"
                            u8"Commentaire;Modifié le;Modifié par\r\n"
                            u8"H₂O;0;0;;;0,00 €;;;;-;Marie\r\n");
}

TEST_F(CsvExchange, AFailedExportReportsIt)
{
    Add(m_doc.stock, "A");
    CsvFile file;
    const wxString path = file.MissingPath() + "/absent/stock.csv";
    EXPECT_FALSE(m_doc.ExportStock(path));
    EXPECT_FALSE(m_doc.ExportBasket(path));
    EXPECT_FALSE(m_doc.modified);
}
