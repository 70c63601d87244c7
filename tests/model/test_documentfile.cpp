// The document file: exact bytes written, a hand-written file read, failures that keep everything.
#include <gtest/gtest.h>

#include "model/dates.h"
#include "model/document.h"
#include "model/numbers.h"
#include "model/texts.h"
#include "model/userblock.h"
#include "platform/programfile.h"
#include "platform/safefile.h"
#include "platform/utf16.h"
#include "tests/model/filebytes.h"
#include "tests/model/largedocument.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>
#include <string>
#include <vector>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// A folder of its own for each test, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        m_path = wxFileName::CreateTempFileName("tessaroc-doc");
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path);
    }
    ~TempFolder()
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_path, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& file : files)
            wxFileName(file).SetPermissions(0644);
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    wxString File(const wxString& name) const { return m_path + "/" + name; }
    // Every name in the folder, hidden ones included, sorted.
    wxArrayString Names() const
    {
        wxArrayString names;
        wxDir dir(m_path);
        wxString name;
        for (bool more = dir.GetFirst(&name, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            names.Add(name);
        names.Sort();
        return names;
    }

private:
    wxString m_path;
};

// The bytes of a document file from its text: mark FF FE, UTF-16LE, the lines joined by CR LF.
std::string FileBytes(std::initializer_list<const char*> lines)
{
    wxString text;
    for (const char* line : lines)
        text += wxString::FromUTF8(line) + "\r\n";
    return "\xFF\xFE" + EncodeUtf16Le(text);
}

// The same from one UTF-8 text whose lines end with LF.
std::string FileBytes(const char* utf8)
{
    wxString text = wxString::FromUTF8(utf8);
    text.Replace("\n", "\r\n");
    return "\xFF\xFE" + EncodeUtf16Le(text);
}

bool IsFrenchLocale()
{
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0 &&
           DateToString(wxDateTime(14, wxDateTime::Dec, 2026)) == "14/12/2026";
}

// A second process that holds an exclusive lock on a file until the object goes.
class LockHolder
{
public:
    explicit LockHolder(const wxString& path)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_release) != 0)
            return;
        const std::string name(path.fn_str());
        m_child = fork();
        if (m_child == 0)
        {
            // Only the ends the child uses stay open, so that it sees the parent close its end.
            close(ready[0]);
            close(m_release[1]);
            const int fd = open(name.c_str(), O_RDONLY);
            char c = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (write(ready[1], &c, 1) == 1 && read(m_release[0], &c, 1) < 0)
                _exit(1);
            _exit(0);
        }
        close(ready[1]);
        close(m_release[0]);
        char answer = 0;
        m_held = m_child > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~LockHolder()
    {
        close(m_release[1]);
        if (m_child > 0)
            waitpid(m_child, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return m_held; }

private:
    int m_release[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_held = false;
};

// Records are stamped with the current user of the one open document: nobody here.
class DocumentFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousUser = g_document.currentUser;
        g_document.currentUser = nullptr;
    }
    void TearDown() override
    {
        g_document.currentUser = m_previousUser;
        SetSafeWriteCall(nullptr);
    }

    // A document with a little of everything, saved at its own path.
    void MakeSavedDocument(const wxString& path)
    {
        m_doc.Clear();
        m_doc.AddDefaultUser();
        m_doc.AddDefaultProvider();
        m_doc.school.name = wxS("Lycée Marie Curie");
        CArticle* article = new CArticle;
        article->name = wxS("Bécher");
        m_doc.stock.Add(article);
        ASSERT_TRUE(m_doc.Save(path));
        m_doc.modified = true;
    }

    TempFolder m_folder;
    CDocument m_doc;

private:
    CUser* m_previousUser = nullptr;
};

void ExpectSameArticle(const CArticle& a, const CArticle& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.provider, b.provider);
    EXPECT_EQ(a.reference, b.reference);
    EXPECT_DOUBLE_EQ(a.price, b.price);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.threshold, b.threshold);
    EXPECT_EQ(a.location, b.location);
    EXPECT_EQ(a.comment, b.comment);
    EXPECT_DOUBLE_EQ(a.total, b.total);
    EXPECT_DOUBLE_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.recipient, b.recipient);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.userName, b.userName);
}

template <typename Array, typename Expect>
void ExpectSameArrays(const Array& a, const Array& b, Expect expect)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        SCOPED_TRACE(i);
        expect(*a[i], *b[i]);
    }
}

void ExpectSameRecords(const CDocument& a, const CDocument& b)
{
    ExpectSameArrays(a.events, b.events, [](const CEvent& x, const CEvent& y) {
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.location, y.location);
        EXPECT_EQ(x.teacher, y.teacher);
        EXPECT_EQ(x.manip, y.manip);
        EXPECT_EQ(x.count, y.count);
        EXPECT_EQ(x.comment, y.comment);
        EXPECT_EQ(x.status, y.status);
        EXPECT_EQ(x.start.IsValid(), y.start.IsValid());
        EXPECT_TRUE(!x.start.IsValid() || x.start == y.start);
        EXPECT_EQ(x.end.IsValid(), y.end.IsValid());
        EXPECT_TRUE(!x.end.IsValid() || x.end == y.end);
        EXPECT_EQ(x.date, y.date);
        EXPECT_EQ(x.userName, y.userName);
        EXPECT_EQ(x.user == nullptr, y.user == nullptr);
    });
    ExpectSameArrays(a.stock, b.stock, ExpectSameArticle);
    ExpectSameArrays(a.basket, b.basket, ExpectSameArticle);
    EXPECT_DOUBLE_EQ(a.basketTotal, b.basketTotal);
    ExpectSameArrays(a.manips, b.manips, [](const CManip& x, const CManip& y) {
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.level, y.level);
        EXPECT_EQ(x.recipe, y.recipe);
        EXPECT_EQ(x.files, y.files);
        EXPECT_EQ(x.date, y.date);
        EXPECT_EQ(x.userName, y.userName);
        ExpectSameArrays(x.articles, y.articles, ExpectSameArticle);
    });
    EXPECT_EQ(a.school.name, b.school.name);
    EXPECT_EQ(a.school.address, b.school.address);
    EXPECT_EQ(a.school.address2, b.school.address2);
    EXPECT_EQ(a.school.tel, b.school.tel);
    EXPECT_EQ(a.school.id, b.school.id);
    ExpectSameArrays(a.providers, b.providers, [](const CProvider& x, const CProvider& y) {
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.address, y.address);
        EXPECT_EQ(x.tel, y.tel);
        EXPECT_EQ(x.fax, y.fax);
        EXPECT_EQ(x.internet, y.internet);
        EXPECT_EQ(x.email, y.email);
        EXPECT_EQ(x.clientCode, y.clientCode);
    });
    ExpectSameArrays(a.users, b.users, [](const CUser& x, const CUser& y) {
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.password, y.password);
        EXPECT_EQ(x.level, y.level);
        EXPECT_EQ(x.builtIn, y.builtIn);
        EXPECT_EQ(x.colour, y.colour);
    });
    EXPECT_EQ(a.rooms, b.rooms);
}

// Written by hand, not by the program: every section, keys out of order, a key twice, an
// unknown key and an unknown element, a price with a comma and one with a point.
const char k_fixture[] = R"(<?xml version="1.0"?>
<tessaroc version="1.1">
<calendar>
<event>
<name>TP Titrage</name>
<location>Salle 12</location>
<start>14/12/2026 10:30:15</start>
<end>14/12/2026 12:00:00</end>
<teacher>Dupont</teacher>
<manip>Dosage acide-base</manip>
<count>24</count>
<status>5</status>
<comment>Prévoir 12 burettes</comment>
<date>10/12/2026</date>
<username>Administrateur</username>
</event>
<note>pas une réservation</note>
<event>
<name>Réunion</name>
<teacher>Inconnu</teacher>
<start>-</start>
<count>  12 élèves</count>
<status>99999999999</status>
<colour>3</colour>
<name>Réunion de labo</name>
</event>
</calendar>
<stock>
<article>
<name>Acide chlorhydrique 1 mol/L</name>
<count>4</count>
<threshold>2</threshold>
<provider>Chimie Plus</provider>
<ref>HCL-1000</ref>
<price>2,50</price>
<type>Consommable</type>
<location>Réserve</location>
<comment>A&amp;B &lt;c&gt; &apos;d&apos; &quot;e&quot;</comment>
<date>01/09/2026</date>
<username>Dupont</username>
<quantity>0</quantity>
<unit></unit>
<dest></dest>
</article>
<article>
<dest>Elève</dest>
<price>12.5</price>
<name>Bécher 250 mL</name>
<type>Matériel</type>
<count>-3</count>
<comment>   </comment>
</article>
</stock>
<basket>
<article>
<name>Acide chlorhydrique 1 mol/L</name>
<count>3</count>
<provider>Chimie Plus</provider>
<ref>HCL-1000</ref>
<price>2,50</price>
</article>
</basket>
<manips>
<manip>
<name>Dosage acide-base</name>
<level>1 ère</level>
<recipe>Étape 1 : remplir la burette.
Étape 2 : titrer.</recipe>
<date>02/09/2026</date>
<username>Dupont</username>
<article>
<name>Acide chlorhydrique 1 mol/L</name>
<quantity>12,5</quantity>
<unit>ml</unit>
<dest>Elève</dest>
<provider>Chimie Plus</provider>
<ref>HCL-1000</ref>
<price>2,50</price>
<type>Consommable</type>
</article>
<article>
<name>Phénolphtaléine</name>
<quantity>0,5</quantity>
<unit>g</unit>
<dest>Professeur</dest>
</article>
<file>/home/labo/Fiches/dosage.pdf</file>
<file>/home/labo/Fiches/sécurité &amp; risques.odt</file>
</manip>
</manips>
<school>
<name>Lycée Marie Curie</name>
<address>1 rue des Sciences
75005 Paris</address>
<address2></address2>
<tel>01 23 45 67 89</tel>
<id>0751234A</id>
</school>
<providers>
<provider>
<name>Chimie Plus</name>
<address>2 avenue des Réactifs</address>
<tel>01 00 00 00 01</tel>
<fax></fax>
<internet>www.chimie-plus.example</internet>
<email>ventes@chimie-plus.example</email>
<clientcode>C-042</clientcode>
</provider>
<provider>
<name>Verrerie du Sud</name>
</provider>
</providers>
<users>
<user>00410064006d0069006e006900730074007200610074006500750072000a000a0032000a0031000a00300687</user>
<user>004400750070006f006e0074000a000a0031000a0030000a00320335</user>
<user>0061006200630127</user>
</users>
<locations>
<location>Salle 12</location>
<location>Réserve</location>
</locations>
<extra>
<event><name>ignorée</name></event>
</extra>
</tessaroc>
)";

// What a reader may meet in a file it did not write: comments, instructions and CDATA around and
// inside values, child elements inside keys, references, attributes, an entity of a document type,
// records in the wrong section, damaged numbers and user blocks.
const char k_variedFixture[] = R"(<?xml version="1.0"?>
<!DOCTYPE tessaroc [<!ENTITY labo "Laboratoire">]>
<!-- avant la racine -->
<tessaroc version="9.9" autre="x">
<stock>
<?consigne a?>
<article numero="1">
<name><!-- avant -->Acide<!-- après --> nitrique</name>
<provider>  <b>gras</b>Chimie</provider>
<ref><b>x</b>REF-1</ref>
<type>Con<?pi x?>sommable</type>
<comment><![CDATA[<b>gras</b> & co]]> suite</comment>
<unit><![CDATA[]]>ml</unit>
<location>&labo; de chimie</location>
<dest>&#233;l&#232;ve &#x1F9EA; &#13;fin</dest>
<count>+7</count>
<threshold>-0</threshold>
<price>1,5e2</price>
<quantity> 0.25 g</quantity>
<date>  01/09/2026 </date>
<username></username>
</article>
<article>
<name>  Deux espaces devant</name>
<count>abc</count>
<price>abc</price>
<quantity>-</quantity>
<comment>ligne 1
ligne 2</comment>
<date>31/02/2026</date>
<username>Dupont</username>
<name>Second nom</name>
<article><name>imbriqué</name></article>
</article>
<event><name>pas ici</name></event>
</stock>
<calendar>
<article><name>pas ici</name></article>
<event>
<start>14/12/2026 10:30:15</start>
<end>14/12/2026</end>
<status> 3 </status>
<teacher>Dupont</teacher>
<comment/>
</event>
</calendar>
<basket>
<article><name>A</name><count>2</count><price>1,25</price></article>
<article><name>B</name><count>3</count><price>10</price></article>
</basket>
<manips>
<manip>
<file>   </file>
<article>
<name>Phénolphtaléine</name>
<autre>ignoré</autre>
</article>
<name>Dosage</name>
<file>/a &amp; b.pdf</file>
<level><![CDATA[1 ère]]></level>
<recipe>

Étape 1</recipe>
</manip>
<manip/>
</manips>
<school>
<tel>01 02</tel>
<inconnu>x</inconnu>
</school>
<school>
<id>0751234A</id>
</school>
<providers>
<provider><name>Chimie Plus</name><clientcode>C-1</clientcode><email/></provider>
<user>pas ici</user>
</providers>
<users>
<user>004400750070006f006e0074000a000a0031000a0030000a00320335</user>
<user>004400750070006f006e0074000a000a0031000a0030000a00320336</user>
<user>0044zzzz0075FFFF</user>
<user> </user>
<user>00410042</user>
</users>
<locations>
<location>Salle 1</location>
<location>   </location>
<location><![CDATA[Réserve]]></location>
</locations>
<stock>
<article><name>Seconde section</name></article>
</stock>
</tessaroc>
<!-- après la racine -->
)";

// Every field of every record as text, so that two readers can be compared line by line.
std::string DumpRecords(const CDocument& doc)
{
    std::string out;
    const auto text = [&out](const char* key, const wxString& value) {
        out += key;
        out += '=';
        for (const wxUniChar c : value)
        {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else
                out += wxString(c).utf8_string();
        }
        out += ' ';
    };
    const auto number = [&text](const char* key, double value) {
        char digits[64];
        *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = 0;
        text(key, digits);
    };
    const auto date = [&text](const char* key, const wxDateTime& value) {
        // A record that names no date keeps the day it was built.
        text(key, !value.IsValid() ? wxString("unset")
                                   : value == wxDateTime::Today() ? wxString("today") : value.FormatISOCombined(' '));
    };
    const auto data = [&](const CData& record) {
        date("date", record.date);
        text("username", record.userName);
    };
    // One line per record.
    const auto each = [&out](const std::string& what, const auto& records, const auto& fields) {
        for (size_t i = 0; i < records.size(); ++i)
        {
            out += what + std::to_string(i) + ": ";
            fields(*records[i]);
            out += '\n';
        }
    };
    const auto article = [&](const CArticle& a) {
        text("name", a.name);
        text("provider", a.provider);
        text("ref", a.reference);
        number("price", a.price);
        number("count", a.count);
        text("type", a.type);
        number("threshold", a.threshold);
        text("location", a.location);
        text("comment", a.comment);
        number("total", a.total);
        number("quantity", a.quantity);
        text("unit", a.unit);
        text("dest", a.recipient);
        data(a);
    };
    each("event", doc.events, [&](const CEvent& e) {
        text("name", e.name);
        text("location", e.location);
        text("teacher", e.teacher);
        text("manip", e.manip);
        number("count", e.count);
        text("comment", e.comment);
        number("status", e.status);
        date("start", e.start);
        date("end", e.end);
        data(e);
        number("user", e.user ? doc.users.Index(e.user) : -1);
    });
    each("stock", doc.stock, article);
    each("basket", doc.basket, article);
    number("basketTotal", doc.basketTotal);
    out += '\n';
    for (size_t i = 0; i < doc.manips.size(); ++i)
    {
        const CManip& m = *doc.manips[i];
        out += "manip" + std::to_string(i) + ": ";
        text("name", m.name);
        text("level", m.level);
        text("recipe", m.recipe);
        for (const wxString& file : m.files)
            text("file", file);
        data(m);
        out += '\n';
        each("  article", m.articles, article);
    }
    out += "school: ";
    text("name", doc.school.name);
    text("address", doc.school.address);
    text("address2", doc.school.address2);
    text("tel", doc.school.tel);
    text("id", doc.school.id);
    out += '\n';
    each("provider", doc.providers, [&](const CProvider& p) {
        text("name", p.name);
        text("address", p.address);
        text("tel", p.tel);
        text("fax", p.fax);
        text("internet", p.internet);
        text("email", p.email);
        text("clientcode", p.clientCode);
    });
    each("user", doc.users, [&](const CUser& u) {
        text("name", u.name);
        text("password", u.password);
        number("level", u.level);
        number("builtIn", u.builtIn);
        number("colour", u.colour);
    });
    for (const wxString& room : doc.rooms)
        text("room", room);
    out += '\n';
    return out;
}
}

TEST_F(DocumentFile, ANewDocumentIsWrittenByteForByte)
{
    m_doc.Clear();
    m_doc.AddDefaultUser();
    m_doc.AddDefaultProvider();
    const wxString path = m_folder.File("Labo.tqx");
    ASSERT_TRUE(m_doc.Save(path));

    const std::string expected = FileBytes({
        R"(<?xml version="1.0"?>)",
        R"(<tessaroc version="1.2">)",
        "<school>",
        "<name></name>",
        "<address></address>",
        "<address2></address2>",
        "<tel></tel>",
        "<id></id>",
        "</school>",
        "<providers>",
        "<provider>",
        "<name>Valdric</name>",
        "<address></address>",
        "<tel></tel>",
        "<fax></fax>",
        "<internet></internet>",
        "<email></email>",
        "<clientcode></clientcode>",
        "</provider>",
        "</providers>",
        "<users>",
        "<user>00410064006d0069006e006900730074007200610074006500750072000a000a0032000a0031000a00300687</user>",
        "</users>",
        "</tessaroc>",
    });
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(m_doc.title, "Labo.tqx");
    EXPECT_EQ(m_doc.path, path);
    EXPECT_FALSE(m_doc.modified);
    EXPECT_FALSE(m_doc.readOnly);
    EXPECT_NE(m_doc.lockFile, nullptr);
    EXPECT_EQ(m_doc.lastError, 0u);

    // Read back: the built-in administrator and the maker's record.
    CDocument read;
    ASSERT_TRUE(read.Load(path));
    ASSERT_EQ(read.users.size(), 1u);
    EXPECT_EQ(read.users[0]->name, "Administrateur");
    EXPECT_EQ(read.users[0]->level, 2);
    EXPECT_TRUE(read.users[0]->builtIn);
    EXPECT_TRUE(read.users[0]->password.empty());
    EXPECT_EQ(read.currentUser, nullptr);
    ExpectSameRecords(m_doc, read);
    // The saving document still holds its file.
    EXPECT_TRUE(read.readOnly);
}

TEST_F(DocumentFile, AHandWrittenFileReadsEveryFieldAndSavesTheSameRecords)
{
    if (!IsFrenchLocale())
        GTEST_SKIP() << "run under LC_ALL=fr_FR.UTF-8";
    const wxString path = m_folder.File("laboratoire.tqx");
    WriteFileBytes(path, FileBytes(k_fixture));
    m_doc.lastError = EIO;
    ASSERT_TRUE(m_doc.Load(path));
    EXPECT_EQ(m_doc.lastError, 0u);
    EXPECT_EQ(m_doc.title, "laboratoire.tqx");
    EXPECT_EQ(m_doc.path, path);
    EXPECT_FALSE(m_doc.modified);
    EXPECT_FALSE(m_doc.readOnly);
    EXPECT_NE(m_doc.lockFile, nullptr);
    EXPECT_EQ(m_doc.currentUser, nullptr);

    ASSERT_EQ(m_doc.users.size(), 3u);
    EXPECT_EQ(m_doc.users[1]->name, "Dupont");
    EXPECT_EQ(m_doc.users[1]->level, 1);
    EXPECT_FALSE(m_doc.users[1]->builtIn);
    EXPECT_EQ(m_doc.users[1]->colour, 2);
    EXPECT_EQ(m_doc.users[2]->name, "Nouvel utilisateur");
    EXPECT_EQ(m_doc.users[2]->level, 0);

    ASSERT_EQ(m_doc.events.size(), 2u);
    const CEvent& lesson = *m_doc.events[0];
    EXPECT_EQ(lesson.name, "TP Titrage");
    EXPECT_EQ(lesson.location, "Salle 12");
    EXPECT_EQ(lesson.start, wxDateTime(14, wxDateTime::Dec, 2026, 10, 30, 15));
    EXPECT_EQ(lesson.end, wxDateTime(14, wxDateTime::Dec, 2026, 12, 0, 0));
    EXPECT_EQ(lesson.teacher, "Dupont");
    EXPECT_EQ(lesson.user, m_doc.users[1]);
    EXPECT_EQ(lesson.manip, "Dosage acide-base");
    EXPECT_EQ(lesson.count, 24);
    EXPECT_EQ(lesson.status, 5);
    EXPECT_EQ(lesson.comment, wxS("Prévoir 12 burettes"));
    EXPECT_EQ(lesson.date, wxDateTime(10, wxDateTime::Dec, 2026));
    EXPECT_EQ(lesson.userName, "Administrateur");
    const CEvent& meeting = *m_doc.events[1];
    EXPECT_EQ(meeting.name, wxS("Réunion de labo"));
    EXPECT_FALSE(meeting.start.IsValid());
    EXPECT_FALSE(meeting.end.IsValid());
    EXPECT_EQ(meeting.count, 12);
    EXPECT_EQ(meeting.status, INT_MAX);
    EXPECT_EQ(meeting.user, nullptr);

    ASSERT_EQ(m_doc.stock.size(), 2u);
    const CArticle& acid = *m_doc.stock[0];
    EXPECT_EQ(acid.name, "Acide chlorhydrique 1 mol/L");
    EXPECT_EQ(acid.count, 4);
    EXPECT_EQ(acid.threshold, 2);
    EXPECT_EQ(acid.provider, "Chimie Plus");
    EXPECT_EQ(acid.reference, "HCL-1000");
    EXPECT_DOUBLE_EQ(acid.price, 2.5);
    EXPECT_EQ(acid.type, "Consommable");
    EXPECT_EQ(acid.location, wxS("Réserve"));
    EXPECT_EQ(acid.comment, "A&B <c> 'd' \"e\"");
    EXPECT_EQ(acid.date, wxDateTime(1, wxDateTime::Sep, 2026));
    EXPECT_EQ(acid.userName, "Dupont");
    EXPECT_DOUBLE_EQ(acid.total, 10);
    const CArticle& beaker = *m_doc.stock[1];
    EXPECT_EQ(beaker.name, wxS("Bécher 250 mL"));
    EXPECT_DOUBLE_EQ(beaker.price, 12.5);
    EXPECT_EQ(beaker.count, -3);
    EXPECT_EQ(beaker.type, wxS("Matériel"));
    EXPECT_EQ(beaker.recipient, wxS("Elève"));
    EXPECT_TRUE(beaker.comment.empty());

    ASSERT_EQ(m_doc.basket.size(), 1u);
    EXPECT_EQ(m_doc.basket[0]->count, 3);
    EXPECT_DOUBLE_EQ(m_doc.basket[0]->total, 7.5);
    EXPECT_DOUBLE_EQ(m_doc.basketTotal, 7.5);

    ASSERT_EQ(m_doc.manips.size(), 1u);
    const CManip& manip = *m_doc.manips[0];
    EXPECT_EQ(manip.name, "Dosage acide-base");
    EXPECT_EQ(manip.level, wxS("1 ère"));
    EXPECT_EQ(manip.recipe, wxS("Étape 1 : remplir la burette.\nÉtape 2 : titrer."));
    EXPECT_EQ(manip.date, wxDateTime(2, wxDateTime::Sep, 2026));
    ASSERT_EQ(manip.articles.size(), 2u);
    EXPECT_DOUBLE_EQ(manip.articles[0]->quantity, 12.5);
    EXPECT_EQ(manip.articles[0]->unit, "ml");
    EXPECT_DOUBLE_EQ(manip.articles[0]->price, 2.5);
    EXPECT_EQ(manip.articles[1]->name, wxS("Phénolphtaléine"));
    EXPECT_DOUBLE_EQ(manip.articles[1]->quantity, 0.5);
    EXPECT_EQ(manip.articles[1]->recipient, "Professeur");
    ASSERT_EQ(manip.files.size(), 2u);
    EXPECT_EQ(manip.files[1], wxS("/home/labo/Fiches/sécurité & risques.odt"));

    EXPECT_EQ(m_doc.school.name, wxS("Lycée Marie Curie"));
    EXPECT_EQ(m_doc.school.address, "1 rue des Sciences\n75005 Paris");
    EXPECT_EQ(m_doc.school.id, "0751234A");
    ASSERT_EQ(m_doc.providers.size(), 2u);
    EXPECT_EQ(m_doc.providers[0]->clientCode, "C-042");
    EXPECT_EQ(m_doc.providers[1]->name, "Verrerie du Sud");
    EXPECT_TRUE(m_doc.providers[1]->email.empty());
    ASSERT_EQ(m_doc.rooms.size(), 2u);
    EXPECT_EQ(m_doc.rooms[1], wxS("Réserve"));

    const wxString copy = m_folder.File("copie.tqx");
    ASSERT_TRUE(m_doc.Save(copy));
    CDocument again;
    ASSERT_TRUE(again.Load(copy));
    ExpectSameRecords(m_doc, again);
}

// Also run under a locale with a decimal point and other date forms.
class CodecDocumentFile : public DocumentFile
{
};

TEST_F(CodecDocumentFile, TextsNumbersAndTimesComeBackFromTheFile)
{
    struct Case
    {
        wxString written;
        wxString read;
    };
    const Case cases[] = {
        {"A&B <c> 'd' \"e\"", "A&B <c> 'd' \"e\""},
        {"ligne 1\r\nligne 2", "ligne 1\r\nligne 2"},
        {"a\rb", "a\rb"},
        {"   ", ""},
        {wxS("\n\n  Étape 1\tfin"), wxS("\n\n  Étape 1\tfin")},
        {wxString("x\x01y\x1f|", 5) + wxUniChar(0xFFFE) + wxUniChar(0xFFFF) + "z", "xy|z"},
        {wxString(wxS("tube ")) + wxUniChar(0x1F9EA), wxString(wxS("tube ")) + wxUniChar(0x1F9EA)},
    };
    for (const Case& c : cases)
    {
        CArticle* article = new CArticle;
        article->name = c.written;
        article->comment = c.written;
        article->price = 1234.5;
        article->quantity = 0.125;
        m_doc.stock.Add(article);
        CManip* manip = new CManip;
        manip->recipe = c.written;
        manip->files.Add(c.written);
        m_doc.manips.Add(manip);
    }
    CEvent* event = new CEvent;
    event->start = wxDateTime(14, wxDateTime::Dec, 2026, 10, 30, 15);
    event->end = wxDateTime(1, wxDateTime::Jan, 2027, 0, 0, 59);
    m_doc.events.Add(event);
    CEvent* damaged = new CEvent;
    m_doc.events.Add(damaged);

    const wxString path = m_folder.File("textes.tqx");
    ASSERT_TRUE(m_doc.Save(path));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find(EncodeUtf16Le("<comment>A&amp;B &lt;c&gt; &apos;d&apos; &quot;e&quot;</comment>")),
              std::string::npos);
    EXPECT_NE(bytes.find(EncodeUtf16Le("<start>-</start>\r\n<end>-</end>")), std::string::npos);
    // A CR in a value is a reference: written raw, it would read back as a line feed.
    EXPECT_NE(bytes.find(EncodeUtf16Le("<name>ligne 1&#13;\nligne 2</name>")), std::string::npos);

    CDocument read;
    ASSERT_TRUE(read.Load(path));
    ASSERT_EQ(read.stock.size(), std::size(cases));
    ASSERT_EQ(read.manips.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.stock[i]->name, cases[i].read);
        EXPECT_EQ(read.stock[i]->comment, cases[i].read);
        EXPECT_DOUBLE_EQ(read.stock[i]->price, 1234.5);
        EXPECT_DOUBLE_EQ(read.stock[i]->quantity, 0.125);
        EXPECT_EQ(read.manips[i]->recipe, cases[i].read);
        ASSERT_EQ(read.manips[i]->files.size(), 1u);
        EXPECT_EQ(read.manips[i]->files[0], cases[i].read);
    }
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0]->start, event->start);
    EXPECT_EQ(read.events[0]->end, event->end);
    EXPECT_FALSE(read.events[1]->start.IsValid());
    EXPECT_FALSE(read.events[1]->end.IsValid());
}

// The writer formats numbers and dates itself for speed: the same texts as the text helpers, and
// the dates in the French numeric forms whatever the locale. A number that is not finite is
// written as 0: "inf" and "nan" read back as nothing.
TEST_F(CodecDocumentFile, NumbersAndDatesAreWrittenAsTheTextHelpersWriteThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double prices[] = {0, 2.5, 2.675, -0.005, 0.125, 123456.785, 1e15, 1e300, -inf, nan};
    const double quantities[] = {0, 0.125, 1e-5, 123456, 1234567, 0.1 + 0.2, -3.5, 1e100, 5e-324, inf};
    const int counts[] = {0, -1, 7, 1000000, INT_MIN, INT_MAX, 42, -42, 99, 12};
    std::vector<std::string> expected;
    const auto line = [&expected](const char* key, const wxString& value) {
        expected.push_back(EncodeUtf16Le(wxString("\r\n<") + key + ">" + value + "</" + key + ">\r\n"));
    };
    for (size_t i = 0; i < std::size(prices); ++i)
    {
        CArticle* article = new CArticle;
        article->price = prices[i];
        article->quantity = quantities[i];
        article->count = counts[i];
        article->threshold = -counts[i] / 2;
        article->date = wxDateTime(1 + i, static_cast<wxDateTime::Month>(i), 1999 + i);
        m_doc.stock.Add(article);
        line("price", PriceToString(false, std::isfinite(prices[i]) ? prices[i] : 0));
        line("quantity", DoubleToString(std::isfinite(quantities[i]) ? quantities[i] : 0));
        line("count", IntToString(counts[i]));
        line("threshold", IntToString(-counts[i] / 2));
        line("date", DateToDocumentText(article->date));

        CEvent* event = new CEvent;
        event->start = wxDateTime(28, static_cast<wxDateTime::Month>(11 - i), 2030 - i, 23 - i, 59, i);
        event->end = i == 0 ? wxDateTime() : event->start + wxTimeSpan::Hours(i);
        m_doc.events.Add(event);
        line("start", DateTimeToDocumentText(event->start));
        line("end", DateTimeToDocumentText(event->end));
    }
    const wxString path = m_folder.File("nombres.tqx");
    ASSERT_TRUE(m_doc.Save(path));
    const std::string bytes = ReadFileBytes(path);
    for (const std::string& text : expected)
        EXPECT_NE(bytes.find(text), std::string::npos) << wxString(DecodeUtf16Le(text.data(), text.size())).utf8_str();
}

TEST_F(DocumentFile, AClearPasswordOfAnOlderFileIsWrittenAsAVerifier)
{
    CUser* user = new CUser;
    user->name = "Paul";
    user->password = "secret";
    m_doc.users.Add(user);
    const wxString path = m_folder.File("ancien.tqx");
    ASSERT_TRUE(m_doc.Save(path));
    EXPECT_TRUE(user->HasVerifier());
    EXPECT_EQ(ReadFileBytes(path).find(EncodeUtf16Le(EncodeUserText("secret").Left(24))), std::string::npos);

    CDocument read;
    ASSERT_TRUE(read.Load(path));
    ASSERT_EQ(read.users.size(), 1u);
    EXPECT_TRUE(read.users[0]->HasVerifier());
    EXPECT_TRUE(read.users[0]->CheckPassword("secret"));
    EXPECT_FALSE(read.users[0]->CheckPassword("Secret"));
}

TEST_F(DocumentFile, AFailedLoadLeavesTheOpenDocumentAsItWas)
{
    const wxString own = m_folder.File("ouvert.tqx");
    MakeSavedDocument(own);
    FILE* const lock = m_doc.lockFile;

    const std::string valid = FileBytes({R"(<?xml version="1.0"?>)", "<tessaroc>", "<school>", "<name>Autre</name>",
                                         "</school>", "</tessaroc>"});
    struct Case
    {
        const char* name;
        std::string bytes;
        uint32_t error;
    };
    const Case cases[] = {
        {"capitals", FileBytes({R"(<?xml version="1.0"?>)", "<TESSAROC>", "</TESSAROC>"}), 0},
        {"truncated", valid.substr(0, valid.size() - 20), 0},
        {"empty", "", 0},
        {"not xml", "tessaroc", 0},
        {"missing", "", ENOENT},
        {"folder", "", EISDIR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString path = m_folder.File(c.name);
        if (c.error == EISDIR)
            path = m_folder.File("");
        else if (c.error != ENOENT)
            WriteFileBytes(path, c.bytes);
        m_doc.lastError = EIO;
        EXPECT_FALSE(m_doc.Load(path));
        EXPECT_EQ(m_doc.lastError, c.error);
        EXPECT_EQ(m_doc.title, "ouvert.tqx");
        EXPECT_EQ(m_doc.path, own);
        EXPECT_TRUE(m_doc.modified);
        EXPECT_EQ(m_doc.lockFile, lock);
        EXPECT_EQ(m_doc.stock.size(), 1u);
        EXPECT_EQ(m_doc.users.size(), 1u);
        EXPECT_NE(m_doc.currentUser, nullptr);
        EXPECT_EQ(m_doc.school.name, wxS("Lycée Marie Curie"));
    }
}

TEST_F(DocumentFile, AnEmptyRootGivesAnEmptyDocumentThatKeepsTheSchool)
{
    MakeSavedDocument(m_folder.File("ouvert.tqx"));
    const wxString path = m_folder.File("vide.tqx");
    WriteFileBytes(path, "<tessaroc/>");
    ASSERT_TRUE(m_doc.Load(path));
    EXPECT_EQ(m_doc.title, "vide.tqx");
    EXPECT_FALSE(m_doc.modified);
    EXPECT_TRUE(m_doc.stock.empty());
    EXPECT_TRUE(m_doc.users.empty());
    EXPECT_TRUE(m_doc.providers.empty());
    EXPECT_EQ(m_doc.currentUser, nullptr);
    EXPECT_EQ(m_doc.school.name, wxS("Lycée Marie Curie"));
    // The previous file is no longer held.
    CDocument other;
    ASSERT_TRUE(other.OpenLock(m_folder.File("ouvert.tqx")));
    EXPECT_FALSE(other.readOnly);
}

namespace
{
// Writes half of what it is given once, then fails as a full disk does.
ssize_t WriteHalfThenFail(int fd, const void* data, size_t size)
{
    static int calls = 0;
    if (calls++ % 2 == 0)
        return write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}
}

TEST_F(DocumentFile, AFailedSaveKeepsTheDocumentAndThePreviousFile)
{
    const wxString own = m_folder.File("labo.tqx");
    const wxString other = m_folder.File("autre.tqx");
    struct Case
    {
        const char* name;
        uint32_t error;
        std::function<wxString(CDocument&)> prepare; // returns the path to save to
        bool readOnlyAfter;
    };
    const Case cases[] = {
        {"missing folder", ENOENT, [&](CDocument&) { return m_folder.File("absent/labo.tqx"); }, false},
        {"read-only file", EACCES,
         [&](CDocument& doc) {
             wxFileName(own).SetPermissions(0444);
             doc.OpenLock(own);
             return own;
         },
         true},
        {"write fails part-way", ENOSPC,
         [&](CDocument&) {
             SetSafeWriteCall(WriteHalfThenFail);
             return own;
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeSavedDocument(own);
        WriteFileBytes(other, "autre");
        const std::string before = ReadFileBytes(own);
        const wxArrayString names = m_folder.Names();
        const wxString target = c.prepare(m_doc);

        EXPECT_FALSE(m_doc.Save(target));
        SetSafeWriteCall(nullptr);
        EXPECT_EQ(m_doc.lastError, c.error);
        EXPECT_EQ(m_doc.title, "labo.tqx");
        EXPECT_EQ(m_doc.path, own);
        EXPECT_TRUE(m_doc.modified);
        EXPECT_EQ(m_doc.readOnly, c.readOnlyAfter);
        EXPECT_NE(m_doc.lockFile, nullptr);
        EXPECT_EQ(ReadFileBytes(own), before);
        EXPECT_EQ(m_folder.Names(), names);
        wxFileName(own).SetPermissions(0644);
    }
}

TEST_F(DocumentFile, ASaveFailsWhileAnotherProcessHoldsTheFile)
{
    const wxString own = m_folder.File("labo.tqx");
    MakeSavedDocument(own);
    m_doc.CloseLock();
    const std::string before = ReadFileBytes(own);
    LockHolder holder(own);
    ASSERT_TRUE(holder.Held());
    ASSERT_TRUE(m_doc.OpenLock(own));
    ASSERT_TRUE(m_doc.readOnly);

    EXPECT_FALSE(m_doc.Save(own));
    EXPECT_EQ(m_doc.lastError, static_cast<uint32_t>(EWOULDBLOCK));
    EXPECT_EQ(m_doc.title, "labo.tqx");
    EXPECT_EQ(m_doc.path, own);
    EXPECT_TRUE(m_doc.modified);
    EXPECT_TRUE(m_doc.readOnly);
    EXPECT_EQ(ReadFileBytes(own), before);

    // Saving elsewhere works and holds the new file.
    const wxString copy = m_folder.File("copie.tqx");
    ASSERT_TRUE(m_doc.Save(copy));
    EXPECT_EQ(m_doc.path, copy);
    EXPECT_FALSE(m_doc.readOnly);
    EXPECT_FALSE(m_doc.modified);
}

// A file with a second name is saved in place: the document holds it locked afterwards as after a
// replacing save, a holder in another process still refuses the save, and the version saved is the
// one that later saves compare with.
TEST_F(DocumentFile, ASaveInPlaceKeepsTheLock)
{
    const wxString own = m_folder.File("labo.tqx");
    MakeSavedDocument(own);
    m_doc.CloseLock();
    ASSERT_EQ(link(own.fn_str(), m_folder.File("lien.tqx").fn_str()), 0);
    m_doc.rooms.Add("Salle 3");
    ASSERT_TRUE(m_doc.Save(own));
    EXPECT_FALSE(m_doc.readOnly);
    EXPECT_FALSE(m_doc.FileChangedOnDisk());
    EXPECT_EQ(ReadFileBytes(m_folder.File("lien.tqx")), ReadFileBytes(own));
    {
        CDocument second;
        ASSERT_TRUE(second.OpenLock(own));
        EXPECT_TRUE(second.readOnly);
    }
    m_doc.CloseLock();
    {
        LockHolder holder(own);
        ASSERT_TRUE(holder.Held());
        EXPECT_FALSE(m_doc.Save(own));
        EXPECT_EQ(m_doc.lastError, static_cast<uint32_t>(EWOULDBLOCK));
    }
    WriteFileBytes(own, ReadFileBytes(own) + " ");
    EXPECT_TRUE(m_doc.FileChangedOnDisk());
}

// A save in place that can put its copy of the previous content neither beside the file nor in the
// account's state folder writes nothing, and says where it tried and why each failed.
TEST_F(DocumentFile, ASaveInPlaceWithoutItsCopyNamesWhereItTried)
{
    const wxString own = m_folder.File("labo.tqx");
    MakeSavedDocument(own);
    ASSERT_EQ(link(own.fn_str(), m_folder.File("lien.tqx").fn_str()), 0);
    // Root may write anywhere: the copies' places are taken by a folder and by a plain file.
    const wxString beside = m_folder.File(".~labo.tqx.bak");
    ASSERT_TRUE(wxFileName::Mkdir(beside));
    WriteFileBytes(beside + "/occupé", "x");
    const wxString state = m_folder.File("etat");
    WriteFileBytes(state, "un fichier, pas un dossier");
    wxString previousState;
    const bool hadState = wxGetEnv("XDG_STATE_HOME", &previousState);
    wxSetEnv("XDG_STATE_HOME", state);
    const std::string before = ReadFileBytes(own);
    m_doc.rooms.Add("Salle 3");

    EXPECT_FALSE(m_doc.Save(own));
    if (hadState)
        wxSetEnv("XDG_STATE_HOME", previousState);
    else
        wxUnsetEnv("XDG_STATE_HOME");
    EXPECT_EQ(ReadFileBytes(own), before);
    EXPECT_EQ(m_doc.lastError, static_cast<uint32_t>(ENOTDIR));
    wxString flat = own;
    flat.Replace("/", "%");
    const wxString ownCopy = state + "/" + AppName() + "/" + flat + ".bak";
    EXPECT_TRUE(m_doc.lastErrorDetail.StartsWith(wxS("Le fichier n'a pas été modifié : la copie de son contenu "
                                                     "précédent")))
        << m_doc.lastErrorDetail;
    EXPECT_NE(m_doc.lastErrorDetail.find("\n" + beside + " : " + SystemErrorText(EISDIR)), wxString::npos)
        << m_doc.lastErrorDetail;
    EXPECT_NE(m_doc.lastErrorDetail.find("\n" + ownCopy + " : " + SystemErrorText(ENOTDIR)), wxString::npos)
        << m_doc.lastErrorDetail;

    // The next save that can make its copy says nothing more.
    ASSERT_TRUE(wxFileName::Rmdir(beside, wxPATH_RMDIR_RECURSIVE));
    EXPECT_TRUE(m_doc.Save(own));
    EXPECT_TRUE(m_doc.lastErrorDetail.empty());
}

TEST_F(DocumentFile, AFailedSaveOfANewDocumentTakesNoLock)
{
    EXPECT_FALSE(m_doc.Save(m_folder.File("absent/nouveau.tqx")));
    EXPECT_EQ(m_doc.lastError, static_cast<uint32_t>(ENOENT));
    EXPECT_EQ(m_doc.lockFile, nullptr);
    EXPECT_FALSE(m_doc.readOnly);
    EXPECT_TRUE(m_doc.path.empty());
    EXPECT_EQ(m_doc.title, "Sans titre.tqx");
}


// The records that the reader before this one, which built the whole XML tree first, gave for
// the varied fixture.
TEST_F(DocumentFile, AVariedFileReadsAsTheTreeReaderReadIt)
{
    const char* expected =
    "event0: name=Nouvel évènement location= teacher=Dupont manip= count=0 comment= status=3 start=2026-12-14 10:30:15 end=2026-12-14 00:00:00 date=today username= user=0 \n"
    "stock0: name=Acide provider= ref=REF-1 price=150 count=7 type=Con threshold=0 location= de chimie comment=<b>gras</b> & co total=1050 quantity=0.25 unit= dest=élève 🧪 \\rfin date=2026-09-01 00:00:00 username= \n"
    "stock1: name=Second nom provider= ref= price=0 count=0 type= threshold=0 location= comment=ligne 1\\nligne 2 total=0 quantity=0 unit= dest= date=unset username=Dupont \n"
    "stock2: name=Seconde section provider= ref= price=0 count=0 type= threshold=0 location= comment= total=0 quantity=0 unit= dest= date=today username= \n"
    "basket0: name=A provider= ref= price=1.25 count=2 type= threshold=0 location= comment= total=2.5 quantity=0 unit= dest= date=today username= \n"
    "basket1: name=B provider= ref= price=10 count=3 type= threshold=0 location= comment= total=30 quantity=0 unit= dest= date=today username= \n"
    "basketTotal=32.5 \n"
    "manip0: name=Dosage level=1 ère recipe=\\n\\nÉtape 1 file= file=/a & b.pdf date=today username= \n"
    "  article0: name=Phénolphtaléine provider= ref= price=0 count=0 type= threshold=0 location= comment= total=0 quantity=0 unit= dest= date=today username= \n"
    "manip1: name=Nouvelle manipulation level= recipe= date=today username= \n"
    "school: name=avant address= address2= tel=01 02 id=0751234A \n"
    "provider0: name=Chimie Plus address= tel= fax= internet= email= clientcode=C-1 \n"
    "user0: name=Dupont password= level=1 builtIn=0 colour=2 \n"
    "user1: name=Nouvel utilisateur password= level=0 builtIn=0 colour=0 \n"
    "user2: name=Nouvel utilisateur password= level=0 builtIn=0 colour=0 \n"
    "user3: name=Nouvel utilisateur password= level=0 builtIn=0 colour=0 \n"
    "user4: name=Nouvel utilisateur password= level=0 builtIn=0 colour=0 \n"
    "room=Salle 1 room= room=Réserve \n";
    const wxString path = m_folder.File("varie.tqx");
    const std::string utf8 = k_variedFixture;
    for (const std::string& bytes : {FileBytes(k_variedFixture), utf8})
    {
        WriteFileBytes(path, bytes);
        CDocument doc;
        doc.school.name = "avant";
        ASSERT_TRUE(doc.Load(path));
        EXPECT_EQ(DumpRecords(doc), expected);
    }
}

// Each of these once crashed the program, took minutes, or read garbage. A refused file leaves the
// open document as it was.
TEST_F(DocumentFile, DamagedFilesAreRefusedOrReadInTimeLinearInTheirSize)
{
    const wxString own = m_folder.File("ouvert.tqx");
    MakeSavedDocument(own);
    FILE* const lock = m_doc.lockFile;

    std::string nested = "<tessaroc>";
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";
    for (int i = 0; i < 200000; ++i)
        nested += "</a>";
    nested += "</tessaroc>";
    const std::string longText = std::string(4000000, 'x') + "\xC3\xA9";
    std::string loneSurrogate = FileBytes({"<tessaroc><school><name>a</name></school></tessaroc>"});
    loneSurrogate.replace(loneSurrogate.find(std::string("a\0", 2)), 2, "\x00\xD8", 2);
    // A billion laughs: ten references to ten references... to ten letters.
    std::string laughs = "<!DOCTYPE tessaroc [<!ENTITY a \"aaaaaaaaaa\">";
    for (char level = 'b'; level <= 'j'; ++level)
    {
        laughs += std::string("<!ENTITY ") + level + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += std::string("&") + static_cast<char>(level - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><tessaroc><school><name>&j;</name></school></tessaroc>";

    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
        size_t schoolName = 0; // its length, when it loads
    };
    const Case cases[] = {
        {"200,000 nested elements", nested, false},
        {"401 nested elements", "<tessaroc>" + [] {
             std::string open, close;
             for (int i = 0; i < 400; ++i)
             {
                 open += "<a>";
                 close += "</a>";
             }
             return open + close;
         }() + "</tessaroc>", false},
        {"bad UTF-8", "<tessaroc><school><name>\xC3\x28</name></school></tessaroc>", false},
        {"lone surrogate in UTF-16", loneSurrogate, false},
        {"NUL byte", std::string("<tessaroc>\0</tessaroc>", 22), false},
        {"character XML forbids", "<tessaroc><school><name>&#1;</name></school></tessaroc>", false},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-inconnu\"?><tessaroc/>", false},
        {"entities of a document type are not expanded", laughs, true, 0},
        {"one 4-million-character text", "<tessaroc><school><name>" + longText + "</name></school></tessaroc>", true,
         4000001},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = m_folder.File("abime.tqx");
        WriteFileBytes(path, c.bytes);
        m_doc.lastError = EIO;
        EXPECT_EQ(m_doc.Load(path), c.loads);
        EXPECT_EQ(m_doc.lastError, 0u);
        if (c.loads)
        {
            EXPECT_EQ(m_doc.path, path);
            EXPECT_EQ(m_doc.school.name.length(), c.schoolName);
            if (c.schoolName > 0)
            {
                EXPECT_EQ(m_doc.school.name, wxString::FromUTF8(longText));
            }
            MakeSavedDocument(own);
            continue;
        }
        EXPECT_EQ(m_doc.title, "ouvert.tqx");
        EXPECT_EQ(m_doc.path, own);
        EXPECT_TRUE(m_doc.modified);
        EXPECT_EQ(m_doc.lockFile, lock);
        EXPECT_EQ(m_doc.stock.size(), 1u);
        EXPECT_EQ(m_doc.users.size(), 1u);
        EXPECT_EQ(m_doc.school.name, wxS("Lycée Marie Curie"));
    }
}

// A newer or hand-edited file: elements this program does not know, holding children of their own at any
// depth, are skipped with all they hold, and the rest of the file reads as usual.
TEST_F(DocumentFile, UnknownNestedElementsAreSkippedAtAnyDepth)
{
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<n>";
    deep += "profond";
    for (int i = 0; i < 300; ++i)
        deep += "</n>";
    const wxString path = m_folder.File("nouveau.tqx");
    WriteFileBytes(path, FileBytes({
                             "<?xml version=\"1.0\"?>",
                             "<tessaroc version=\"2.0\">",
                             "<extensions><stock><article><name>Pas un article</name></article></stock></extensions>",
                             "<stock>",
                             "<article>",
                             "<name>Bécher</name>",
                             "<mesures><mesure><valeur>250</valeur><unite>mL</unite></mesure></mesures>",
                             "<count>12</count>",
                             "<threshold>4<seuils><min>1</min></seuils></threshold>",
                             "</article>",
                             "<lot><article><name>Caché</name></article></lot>",
                             "</stock>",
                             "<manips>",
                             "<manip>",
                             "<name>Titrage</name>",
                             "<article><name>Burette</name><count>2<note><b>x</b></note></count></article>",
                             "<etapes><etape><article><name>Caché aussi</name></article></etape></etapes>",
                             "<file>/srv/labo/titrage.pdf</file>",
                             "</manip>",
                             "</manips>",
                             "<school>",
                             "<name>Lycée Curie</name>",
                             "<contact><tel>0102030405</tel></contact>",
                             "</school>",
                             ("<futur>" + deep + "</futur>").c_str(),
                             "<locations>",
                             "<location>Salle 12</location>",
                             "</locations>",
                             "</tessaroc>",
                         }));
    ASSERT_TRUE(m_doc.Load(path));
    ASSERT_EQ(m_doc.stock.size(), 1u);
    EXPECT_EQ(m_doc.stock[0]->name, wxS("Bécher"));
    EXPECT_EQ(m_doc.stock[0]->count, 12);
    EXPECT_EQ(m_doc.stock[0]->threshold, 4);
    ASSERT_EQ(m_doc.manips.size(), 1u);
    EXPECT_EQ(m_doc.manips[0]->name, "Titrage");
    ASSERT_EQ(m_doc.manips[0]->articles.size(), 1u);
    EXPECT_EQ(m_doc.manips[0]->articles[0]->name, "Burette");
    EXPECT_EQ(m_doc.manips[0]->articles[0]->count, 2);
    ASSERT_EQ(m_doc.manips[0]->files.size(), 1u);
    EXPECT_EQ(m_doc.manips[0]->files[0], "/srv/labo/titrage.pdf");
    EXPECT_EQ(m_doc.school.name, wxS("Lycée Curie"));
    EXPECT_TRUE(m_doc.school.tel.empty());
    ASSERT_EQ(m_doc.rooms.size(), 1u);
    EXPECT_EQ(m_doc.rooms[0], "Salle 12");
    EXPECT_TRUE(m_doc.basket.empty());
}

TEST_F(DocumentFile, NumbersBeyondADoubleReadAsZeroAndAreNeverWrittenAsInfinity)
{
    const wxString path = m_folder.File("infini.tqx");
    WriteFileBytes(path, "<tessaroc><stock><article><quantity>1e385</quantity><price>-1e400</price>"
                         "<count>3</count></article></stock></tessaroc>");
    ASSERT_TRUE(m_doc.Load(path));
    ASSERT_EQ(m_doc.stock.size(), 1u);
    EXPECT_EQ(m_doc.stock[0]->quantity, 0);
    EXPECT_EQ(m_doc.stock[0]->price, 0);
    EXPECT_EQ(m_doc.stock[0]->total, 0);

    m_doc.stock[0]->quantity = std::numeric_limits<double>::infinity();
    m_doc.stock[0]->price = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(m_doc.Save(path));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find(EncodeUtf16Le("<quantity>0</quantity>")), std::string::npos);
    EXPECT_NE(bytes.find(EncodeUtf16Le("<price>" + PriceToString(false, 0) + "</price>")), std::string::npos);
    EXPECT_EQ(bytes.find(EncodeUtf16Le("inf")), std::string::npos);
    EXPECT_EQ(bytes.find(EncodeUtf16Le("nan")), std::string::npos);
}

// A file of this program comes back byte for byte through a load and a save: the large one, and
// the hand-written fixtures once the program has written them.
TEST_F(CodecDocumentFile, SavingALoadedFileWritesTheSameBytes)
{
    const wxString first = m_folder.File("premier.tqx");
    const wxString second = m_folder.File("second.tqx");
    FillLargeDocument(m_doc, 20000, 2000);
    ASSERT_TRUE(m_doc.Save(first));
    m_doc.CloseLock();
    const std::string large = ReadFileBytes(first);
    for (const std::string& source : {large, FileBytes(k_fixture), FileBytes(k_variedFixture)})
    {
        WriteFileBytes(first, source);
        CDocument doc;
        ASSERT_TRUE(doc.Load(first));
        ASSERT_TRUE(doc.Save(second));
        const std::string written = ReadFileBytes(second);
        if (source == large)
        {
            EXPECT_TRUE(written == source);
            continue;
        }
        ASSERT_TRUE(doc.Load(second));
        ASSERT_TRUE(doc.Save(first));
        EXPECT_TRUE(ReadFileBytes(first) == written);
    }
}

// Written under fr_FR, read under C or en_US: every date stays, the day before the month.
TEST_F(CodecDocumentFile, AFileWrittenInFranceKeepsItsDatesUnderAnyLocale)
{
    const wxString path = m_folder.File("dates.tqx");
    WriteFileBytes(path, FileBytes({"<tessaroc>", "<calendar>", "<event>", "<start>05/12/2026 08:30:00</start>",
                                    "<end>15/12/2026 10:00:00</end>", "<date>05/12/2026</date>", "</event>",
                                    "</calendar>", "</tessaroc>"}));
    ASSERT_TRUE(m_doc.Load(path));
    ASSERT_EQ(m_doc.events.size(), 1u);
    EXPECT_EQ(m_doc.events[0]->start, wxDateTime(5, wxDateTime::Dec, 2026, 8, 30, 0));
    EXPECT_EQ(m_doc.events[0]->end, wxDateTime(15, wxDateTime::Dec, 2026, 10, 0, 0));
    EXPECT_EQ(m_doc.events[0]->date, wxDateTime(5, wxDateTime::Dec, 2026));
    ASSERT_TRUE(m_doc.Save(path));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find(EncodeUtf16Le("<start>05/12/2026 08:30:00</start>\r\n<end>15/12/2026 10:00:00</end>")),
              std::string::npos);
    EXPECT_NE(bytes.find(EncodeUtf16Le("<date>05/12/2026</date>")), std::string::npos);
}

// The program reads its first document on a worker thread while it builds its window: what the
// preload takes is what a plain load reads, a failure leaves the document, and a preload serves once.
TEST_F(DocumentFile, APreloadOnAWorkerReadsAsALoadDoes)
{
    const wxString path = m_folder.File("varie.tqx");
    WriteFileBytes(path, FileBytes(k_variedFixture));
    CDocument plain;
    plain.school.name = "avant";
    ASSERT_TRUE(plain.Load(path));

    CDocument doc;
    doc.school.name = "avant";
    CDocumentPreload preload(doc, path, CDocumentPreload::PRELOAD_ON_WORKER);
    EXPECT_EQ(preload.GetPath(), path);
    doc.school.name = "changed while it reads";
    ASSERT_TRUE(doc.Load(preload));
    EXPECT_EQ(DumpRecords(doc), DumpRecords(plain));
    EXPECT_EQ(doc.path, path);
    EXPECT_NE(doc.lockFile, nullptr);

    EXPECT_FALSE(doc.Load(preload));
    EXPECT_EQ(doc.lastError, static_cast<uint32_t>(EINVAL));
    EXPECT_EQ(DumpRecords(doc), DumpRecords(plain));

    const wxString own = m_folder.File("ouvert.tqx");
    MakeSavedDocument(own);
    CDocumentPreload missing(m_doc, m_folder.File("absent.tqx"), CDocumentPreload::PRELOAD_ON_WORKER);
    EXPECT_FALSE(m_doc.Load(missing));
    EXPECT_EQ(m_doc.lastError, static_cast<uint32_t>(ENOENT));
    EXPECT_EQ(m_doc.path, own);
    EXPECT_EQ(m_doc.stock.size(), 1u);

    // One that is never taken waits for its reading when it goes.
    CDocument other;
    const CDocumentPreload unused(other, path, CDocumentPreload::PRELOAD_ON_WORKER);
}

// A record whose file names no author, and a booking that names no teacher, take the user of the
// open document as it was when the reading began: nobody when the file goes into the open
// document itself, whoever logs in while it is read.
TEST_F(DocumentFile, RecordsWithoutAnAuthorTakeTheUserOfTheReadingsStart)
{
    const wxString path = m_folder.File("sans-auteur.tqx");
    WriteFileBytes(path, FileBytes({R"(<?xml version="1.0"?>)", "<tessaroc>", "<calendar>", "<event>",
                                    "<name>TP</name>", "</event>", "</calendar>", "<stock>", "<article>",
                                    "<name>Bécher</name>", "</article>", "</stock>", "<manips>", "<manip>",
                                    "<name>Titrage</name>", "<article>", "<name>Burette</name>", "</article>",
                                    "</manip>", "</manips>", "</tessaroc>"}));
    CUser marie;
    marie.name = "Marie";
    CUser paul;
    paul.name = "Paul";
    const auto expectAuthor = [](const CDocument& doc, const wxString& author) {
        ASSERT_EQ(doc.events.size(), 1u);
        EXPECT_EQ(doc.events[0]->userName, author);
        EXPECT_EQ(doc.events[0]->teacher, author);
        ASSERT_EQ(doc.stock.size(), 1u);
        EXPECT_EQ(doc.stock[0]->userName, author);
        ASSERT_EQ(doc.manips.size(), 1u);
        EXPECT_EQ(doc.manips[0]->userName, author);
        ASSERT_EQ(doc.manips[0]->articles.size(), 1u);
        EXPECT_EQ(doc.manips[0]->articles[0]->userName, author);
    };

    g_document.currentUser = &marie;
    ASSERT_TRUE(m_doc.Load(path));
    expectAuthor(m_doc, "Marie");

    CDocument worker;
    CDocumentPreload preload(worker, path, CDocumentPreload::PRELOAD_ON_WORKER);
    g_document.currentUser = &paul;
    ASSERT_TRUE(worker.Load(preload));
    expectAuthor(worker, "Marie");

    g_document.currentUser = &marie;
    EXPECT_TRUE(g_document.Load(path));
    expectAuthor(g_document, wxString());
    g_document.Clear();
}

// Each article starts as a new one: what the file leaves out of it is a new article's, never what
// the article read before it held; a text longer or shorter than the default name replaces it whole.
TEST_F(DocumentFile, WhatAnArticleLeavesOutIsThatOfANewArticle)
{
    const wxString path = m_folder.File("articles.tqx");
    WriteFileBytes(path, FileBytes({R"(<?xml version="1.0"?>)", "<tessaroc>", "<stock>", "<article>",
                                    "<name>Bécher gradué de 250 mL, forme basse</name>", "<count>3</count>",
                                    "<price>2.5</price>", "<comment>fêlé</comment>", "<date>01/09/2026</date>",
                                    "<username>Dupont</username>", "<unit>ml</unit>", "</article>", "<article/>",
                                    "<article>", "<name>Pipette</name>", "</article>", "</stock>", "<manips>",
                                    "<manip>", "<article>", "<comment>propre</comment>", "</article>", "<article/>",
                                    "</manip>", "</manips>", "</tessaroc>"}));
    ASSERT_TRUE(m_doc.Load(path));
    const CArticle blank{wxString()};
    ASSERT_EQ(m_doc.stock.size(), 3u);
    EXPECT_EQ(m_doc.stock[0]->name, wxS("Bécher gradué de 250 mL, forme basse"));
    EXPECT_EQ(m_doc.stock[0]->comment, wxS("fêlé"));
    ExpectSameArticle(*m_doc.stock[1], blank);
    EXPECT_EQ(m_doc.stock[2]->name, "Pipette");
    EXPECT_TRUE(m_doc.stock[2]->comment.empty());
    ASSERT_EQ(m_doc.manips.size(), 1u);
    ASSERT_EQ(m_doc.manips[0]->articles.size(), 2u);
    EXPECT_EQ(m_doc.manips[0]->articles[0]->name, "Nouvel article");
    ExpectSameArticle(*m_doc.manips[0]->articles[1], blank);
}

// The file is read in blocks: a character cut by the end of a block reads whole.
TEST_F(DocumentFile, ACharacterAcrossTwoBlocksReadsWhole)
{
    const wxString tube(wxUniChar(0x1F9EA));
    const wxString head = "<tessaroc><school><name>";
    for (const size_t units : {32766u, 32767u, 32768u})
    {
        SCOPED_TRACE(units);
        // After the mark, the text before the name, then units that end where the first block
        // ends (64 KiB), the pair across it, or a unit after it.
        const wxString name = wxString('x', units - 1 - head.length()) + tube + wxS("é");
        const wxString path = m_folder.File("blocs.tqx");
        WriteFileBytes(path, "\xFF\xFE" + EncodeUtf16Le(head + name + "</name></school></tessaroc>"));
        ASSERT_TRUE(m_doc.Load(path));
        EXPECT_EQ(m_doc.school.name, name);
    }
}

// The encoding comes from the mark or the declaration, as it always did.
TEST_F(DocumentFile, DeclaredEncodingsAreRead)
{
    const auto school = [](const char* declaration, const std::string& name) {
        return std::string("<?xml version=\"1.0\" encoding=\"") + declaration + "\"?><tessaroc><school><name>" + name +
               "</name></school></tessaroc>";
    };
    struct Case
    {
        std::string bytes;
        bool loads;
        wxString name;
    };
    const Case cases[] = {
        {school("windows-1252", "Lyc\xE9" "e \x80 \x9C"), true, wxS("Lycée € œ")},
        {school("ISO-8859-15", "Lyc\xE9" "e \xA4"), true, wxS("Lycée €")},
        {school("ISO-8859-1", "Lyc\xE9" "e"), true, wxS("Lycée")},
        {school("UTF-8", "Lyc\xC3\xA9" "e"), true, wxS("Lycée")},
        // A set of several bytes a character: what is ASCII reads, the rest is refused.
        {school("Shift_JIS", "Lycee"), true, "Lycee"},
        {school("Shift_JIS", "\x82\xA0"), false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        const wxString path = m_folder.File("codage.tqx");
        WriteFileBytes(path, c.bytes);
        CDocument doc;
        EXPECT_EQ(doc.Load(path), c.loads);
        EXPECT_EQ(doc.school.name, c.name);
    }
}

// A booking's moments read as the date helpers read them, also around the clock's changes (a time that
// does not exist, one that comes twice, the day's last second) and in a zone that changes at midnight.
TEST_F(DocumentFile, MomentsAroundClockChangesReadAsTheDateHelpersReadThem)
{
    const char* const moments[] = {
        "17/12/2026 10:30:15", "29/03/2026 00:00:00", "29/03/2026 01:59:59", "29/03/2026 02:30:00",
        "29/03/2026 03:30:00", "25/10/2026 01:59:59", "25/10/2026 02:30:00", "25/10/2026 03:00:00",
        "25/10/2026 23:59:59", "31/12/2026 23:59:59", "01/01/1970 00:00:00", "15/06/2040 12:00:00",
        "05/09/2026 7:05:00",  "31/02/2026 10:00:00", "12/12/2026 24:00:00", "06/09/2026 00:30:00",
        "06/09/2026 01:30:00", "05/04/2026 23:30:00",
    };
    const char* previousZone = std::getenv("TZ");
    const std::string kept = previousZone ? previousZone : "";
    for (const char* zone : {"Europe/Paris", "America/Santiago", "UTC"})
    {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        std::string xml = "<?xml version=\"1.0\"?>\n<tessaroc version=\"1.2\">\n<calendar>\n";
        for (const char* moment : moments)
            xml += std::string("<event>\n<start>") + moment + "</start>\n<end>" + moment + "</end>\n</event>\n";
        xml += "</calendar>\n</tessaroc>\n";
        const wxString path = m_folder.File("heures.tqx");
        WriteFileBytes(path, FileBytes(xml.c_str()));
        ASSERT_TRUE(m_doc.Load(path));
        ASSERT_EQ(m_doc.events.size(), std::size(moments));
        for (size_t i = 0; i < std::size(moments); ++i)
        {
            const wxDateTime expected = DocumentTextToDate(moments[i]);
            const wxDateTime& read = m_doc.events[i]->start;
            EXPECT_EQ(read.IsValid(), expected.IsValid()) << moments[i];
            if (read.IsValid() && expected.IsValid())
            {
                EXPECT_EQ(read.GetValue(), expected.GetValue()) << moments[i];
            }
        }
        m_doc.Clear();
    }
    if (previousZone)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
