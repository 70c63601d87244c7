// The document file: XML in UTF-16LE with a byte-order mark, CR LF after every line.
#include "model/document.h"

#include "model/userblock.h"
#include "model/utils.h"
#include "platform/busycursor.h"
#include "platform/safefile.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

namespace
{
// The file text, built straight as UTF-16LE bytes.
class CDocumentWriter
{
public:
    CDocumentWriter() : m_bytes("\xFF\xFE") {}

    void Line(const char* text) { Ascii(text, true); }

    void Open(const char* tag)
    {
        Ascii("<", false);
        Ascii(tag, false);
        Ascii(">", true);
    }

    void Close(const char* tag)
    {
        Ascii("</", false);
        Ascii(tag, false);
        Ascii(">", true);
    }

    void Field(const char* key, const wxString& value)
    {
        Ascii("<", false);
        Ascii(key, false);
        Ascii(">", false);
        Text(XmlEscape(value));
        Ascii("</", false);
        Ascii(key, false);
        Ascii(">", true);
    }

    std::string& Bytes() { return m_bytes; }

private:
    void Unit(unsigned unit)
    {
        m_bytes += static_cast<char>(unit & 0xFF);
        m_bytes += static_cast<char>(unit >> 8);
    }

    void Ascii(const char* text, bool endLine)
    {
        for (const char* c = text; *c; ++c)
            Unit(static_cast<unsigned char>(*c));
        if (endLine)
        {
            Unit('\r');
            Unit('\n');
        }
    }

    // Characters that XML 1.0 forbids are dropped: a file holding one would no longer load.
    void Text(const wxString& text)
    {
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        {
            const unsigned c = static_cast<unsigned>((*it).GetValue());
            if (c < 0x20)
            {
                if (c == '\t' || c == '\n' || c == '\r')
                    Unit(c);
            }
            else if (c < 0xD800 || (c >= 0xE000 && c < 0xFFFE))
                Unit(c);
            else if (c >= 0x10000 && c <= 0x10FFFF)
            {
                Unit(0xD800 + ((c - 0x10000) >> 10));
                Unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
        }
    }

    std::string m_bytes;
};

// How a field is written and read back.
enum class EFormat
{
    Text,   // escaped
    Int,    // "%d", prefix read
    Price,  // "%.2f"
    Real,   // "%g"
    Day,    // "%x" or "-"
    Moment  // "%x %X" or "-"
};

// One key of a record: its element name and the field it holds.
template <typename Record>
struct CKey
{
    CKey(const char* key, wxString Record::*field) : name(key), format(EFormat::Text), text(field) {}
    CKey(const char* key, int Record::*field) : name(key), format(EFormat::Int), integer(field) {}
    CKey(const char* key, EFormat real, double Record::*field) : name(key), format(real), number(field) {}
    CKey(const char* key, EFormat time, wxDateTime Record::*field) : name(key), format(time), date(field) {}

    const char* name;
    EFormat format;
    wxString Record::*text = nullptr;
    int Record::*integer = nullptr;
    double Record::*number = nullptr;
    wxDateTime Record::*date = nullptr;
};

// Keys in the order they are written.
const CKey<CEvent> k_eventKeys[] = {
    {"name", &CEvent::name},
    {"location", &CEvent::location},
    {"start", EFormat::Moment, &CEvent::start},
    {"end", EFormat::Moment, &CEvent::end},
    {"teacher", &CEvent::teacher},
    {"manip", &CEvent::manip},
    {"count", &CEvent::count},
    {"status", &CEvent::status},
    {"comment", &CEvent::comment},
    {"date", EFormat::Day, &CEvent::date},
    {"username", &CEvent::userName},
};

const CKey<CArticle> k_articleKeys[] = {
    {"name", &CArticle::name},
    {"count", &CArticle::count},
    {"threshold", &CArticle::threshold},
    {"provider", &CArticle::provider},
    {"ref", &CArticle::reference},
    {"price", EFormat::Price, &CArticle::price},
    {"type", &CArticle::type},
    {"location", &CArticle::location},
    {"comment", &CArticle::comment},
    {"date", EFormat::Day, &CArticle::date},
    {"username", &CArticle::userName},
    {"quantity", EFormat::Real, &CArticle::quantity},
    {"unit", &CArticle::unit},
    {"dest", &CArticle::recipient},
};

// Followed by the procedure's articles and attached files.
const CKey<CManip> k_manipKeys[] = {
    {"name", &CManip::name},
    {"level", &CManip::level},
    {"recipe", &CManip::recipe},
    {"date", EFormat::Day, &CManip::date},
    {"username", &CManip::userName},
};

const CKey<CSchool> k_schoolKeys[] = {
    {"name", &CSchool::name},
    {"address", &CSchool::address},
    {"address2", &CSchool::address2},
    {"tel", &CSchool::tel},
    {"id", &CSchool::id},
};

const CKey<CProvider> k_providerKeys[] = {
    {"name", &CProvider::name},
    {"address", &CProvider::address},
    {"tel", &CProvider::tel},
    {"fax", &CProvider::fax},
    {"internet", &CProvider::internet},
    {"email", &CProvider::email},
    {"clientcode", &CProvider::clientCode},
};

template <typename Record, size_t N>
void WriteFields(CDocumentWriter& out, const Record& record, const CKey<Record> (&keys)[N])
{
    for (const CKey<Record>& key : keys)
    {
        switch (key.format)
        {
        case EFormat::Text:
            out.Field(key.name, record.*key.text);
            break;
        case EFormat::Int:
            out.Field(key.name, IntToString(record.*key.integer));
            break;
        case EFormat::Price:
            out.Field(key.name, PriceToString(false, record.*key.number));
            break;
        case EFormat::Real:
            out.Field(key.name, DoubleToString(record.*key.number));
            break;
        case EFormat::Day:
            out.Field(key.name, DateToString(record.*key.date));
            break;
        case EFormat::Moment:
            out.Field(key.name, DateTimeToString(record.*key.date));
            break;
        }
    }
}

template <typename Record, size_t N>
void WriteRecord(CDocumentWriter& out, const char* tag, const Record& record, const CKey<Record> (&keys)[N])
{
    out.Open(tag);
    WriteFields(out, record, keys);
    out.Close(tag);
}

void WriteManip(CDocumentWriter& out, const CManip& manip)
{
    out.Open("manip");
    WriteFields(out, manip, k_manipKeys);
    for (const CArticle* article : manip.articles)
        WriteRecord(out, "article", *article, k_articleKeys);
    for (const wxString& file : manip.files)
        out.Field("file", file);
    out.Close("manip");
}

// One section for a non-empty array, one record each.
template <typename Array, typename WriteRecord>
void WriteSection(CDocumentWriter& out, const char* tag, const Array& records, WriteRecord write)
{
    if (records.empty())
        return;
    out.Open(tag);
    for (const auto& record : records)
        write(record);
    out.Close(tag);
}

// ---- Reading ----

bool IsBlank(const wxString& text)
{
    return text.find_first_not_of(wxS(" \t\r\n")) == wxString::npos;
}

// The element's first text or character-data child; a value of blanks only reads as empty.
wxString ElementText(const wxXmlNode* element)
{
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        const wxXmlNodeType type = child->GetType();
        if (type == wxXML_TEXT_NODE || type == wxXML_CDATA_SECTION_NODE)
        {
            const wxString& text = child->GetContent();
            return IsBlank(text) ? wxString() : text;
        }
    }
    return wxString();
}

// Element names are compared exactly, without converting the key.
bool IsNamed(const wxString& name, const char* key)
{
    size_t i = 0;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it, ++i)
    {
        if (key[i] == 0 || *it != static_cast<wxUniChar>(key[i]))
            return false;
    }
    return key[i] == 0;
}

// Calls `read` with each child element and its name, in file order.
template <typename Read>
void ForEachElement(const wxXmlNode* parent, Read read)
{
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE)
            read(child, child->GetName());
    }
}

// Reads the key that the element names into the record; false for a name that is no key.
template <typename Record, size_t N>
bool ReadField(Record& record, const CKey<Record> (&keys)[N], const wxString& name, const wxXmlNode* node)
{
    for (const CKey<Record>& key : keys)
    {
        if (!IsNamed(name, key.name))
            continue;
        switch (key.format)
        {
        case EFormat::Text:
            record.*key.text = ElementText(node);
            break;
        case EFormat::Int:
            record.*key.integer = ReadInt(ElementText(node));
            break;
        case EFormat::Price:
        case EFormat::Real:
            record.*key.number = ReadDouble(ElementText(node));
            break;
        case EFormat::Day:
        case EFormat::Moment:
            record.*key.date = StringToDate(ElementText(node));
            break;
        }
        return true;
    }
    return false;
}

template <typename Record, size_t N>
void ReadFields(const wxXmlNode* element, Record& record, const CKey<Record> (&keys)[N])
{
    ForEachElement(element, [&](const wxXmlNode* node, const wxString& name) { ReadField(record, keys, name, node); });
}

CArticle* ReadArticle(const wxXmlNode* element)
{
    CArticle* article = new CArticle;
    ReadFields(element, *article, k_articleKeys);
    article->total = article->count * article->price;
    return article;
}

CEvent* ReadEvent(const wxXmlNode* element)
{
    CEvent* event = new CEvent;
    ReadFields(element, *event, k_eventKeys);
    return event;
}

CManip* ReadManip(const wxXmlNode* element)
{
    CManip* manip = new CManip;
    ForEachElement(element, [manip](const wxXmlNode* node, const wxString& name) {
        if (IsNamed(name, "article"))
            manip->articles.Add(ReadArticle(node));
        else if (IsNamed(name, "file"))
            manip->files.Add(ElementText(node));
        else
            ReadField(*manip, k_manipKeys, name, node);
    });
    return manip;
}

CProvider* ReadProvider(const wxXmlNode* element)
{
    CProvider* provider = new CProvider;
    ReadFields(element, *provider, k_providerKeys);
    return provider;
}

CUser* ReadUser(const wxXmlNode* element)
{
    CUser* user = new CUser;
    DecodeUserBlock(ElementText(element), *user);
    return user;
}

// Appends one record per child element named `tag`.
template <typename Array, typename ReadRecord>
void ReadSection(const wxXmlNode* section, const char* tag, Array& records, ReadRecord read)
{
    ForEachElement(section, [&](const wxXmlNode* node, const wxString& name) {
        if (IsNamed(name, tag))
            records.Add(read(node));
    });
}
}

bool CDocument::Save(const wxString& newPath)
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    const wxString previousPath = path;
    CloseLock();
    readOnly = false;

    CDocumentWriter out;
    out.Line("<?xml version=\"1.0\"?>");
    out.Line("<tessaroc version=\"1.2\">");
    const auto writeArticle = [&out](const CArticle* article) { WriteRecord(out, "article", *article, k_articleKeys); };
    WriteSection(out, "calendar", events, [&out](const CEvent* event) { WriteRecord(out, "event", *event, k_eventKeys); });
    WriteSection(out, "stock", stock, writeArticle);
    WriteSection(out, "basket", basket, writeArticle);
    WriteSection(out, "manips", manips, [&out](const CManip* manip) { WriteManip(out, *manip); });
    WriteRecord(out, "school", school, k_schoolKeys);
    WriteSection(out, "providers", providers,
                 [&out](const CProvider* provider) { WriteRecord(out, "provider", *provider, k_providerKeys); });
    WriteSection(out, "users", users, [&out](CUser* user) {
        // A clear password of an older file is never written back.
        if (!user->password.empty() && !user->HasVerifier())
            user->SetPassword(user->password);
        out.Field("user", EncodeUserBlock(*user));
    });
    WriteSection(out, "locations", rooms, [&out](const wxString& room) { out.Field("location", room); });
    out.Line("</tessaroc>");

    lastError = 0;
    int error = 0;
    if (!SafeWriteFile(newPath, out.Bytes(), &error))
    {
        lastError = static_cast<uint32_t>(error);
        if (!previousPath.empty())
            OpenLock(previousPath);
        return false;
    }
    SetFileName(newPath);
    OpenLock(newPath);
    modified = false;
    return true;
}

bool CDocument::Load(const wxString& filePath)
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    lastError = 0;

    // The whole tree is parsed before anything of the open document changes.
    wxXmlDocument xml;
    {
        std::string bytes;
        int error = 0;
        if (!ReadWholeFile(filePath, bytes, &error))
        {
            lastError = static_cast<uint32_t>(error);
            return false;
        }
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        // Blank text is kept so that a value that starts with blank lines keeps them.
        if (!xml.Load(stream, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES))
            return false;
    }
    const wxXmlNode* root = xml.GetRoot();
    if (!root || !IsNamed(root->GetName(), "tessaroc"))
        return false;

    Clear();
    ForEachElement(root, [this](const wxXmlNode* section, const wxString& name) {
        if (IsNamed(name, "calendar"))
            ReadSection(section, "event", events, ReadEvent);
        else if (IsNamed(name, "stock"))
            ReadSection(section, "article", stock, ReadArticle);
        else if (IsNamed(name, "basket"))
            ReadSection(section, "article", basket, ReadArticle);
        else if (IsNamed(name, "manips"))
            ReadSection(section, "manip", manips, ReadManip);
        else if (IsNamed(name, "school"))
            ReadFields(section, school, k_schoolKeys);
        else if (IsNamed(name, "providers"))
            ReadSection(section, "provider", providers, ReadProvider);
        else if (IsNamed(name, "users"))
            ReadSection(section, "user", users, ReadUser);
        else if (IsNamed(name, "locations"))
            ReadSection(section, "location", rooms, ElementText);
    });
    ResolveEventUsers();
    UpdateBasketTotal();

    SetFileName(filePath);
    OpenLock(filePath);
    return true;
}
