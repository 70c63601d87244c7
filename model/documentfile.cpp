// The document file: XML in UTF-16LE with a byte-order mark, CR LF after every line.
#include "model/document.h"

#include "model/userblock.h"
#include "model/utils.h"
#include "platform/busycursor.h"
#include "platform/safefile.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// The last-change dates of many records fall on the same days: each day is formatted once.
class CDayTexts
{
public:
    const wxString& Get(const wxDateTime& date)
    {
        if (!date.IsValid())
        {
            static const wxString unset = DateToString(wxDateTime());
            return unset;
        }
        const wxLongLong_t key = date.GetValue().GetValue();
        auto found = m_texts.find(key);
        if (found == m_texts.end())
            found = m_texts.emplace(key, DateToString(date)).first;
        return found->second;
    }

private:
    std::unordered_map<wxLongLong_t, wxString> m_texts;
};

// The file text, built straight as UTF-16LE bytes and handed to the file a block at a time.
class CDocumentWriter
{
public:
    explicit CDocumentWriter(CSafeFileWriter& file) : m_file(file), m_buffer(k_buffer)
    {
        // A separator that is not one ASCII character goes the slow way.
        const char* point = std::localeconv()->decimal_point;
        m_decimalPoint = point && point[0] > 0 && point[0] < 0x7F && point[1] == 0 ? point[0] : 0;
        Append("\xFF\xFE", 2);
    }

    void Line(const char* text)
    {
        Ascii(text);
        Ascii("\r\n");
    }

    void Open(const char* tag)
    {
        Ascii("<");
        Ascii(tag);
        Ascii(">\r\n");
    }

    void Close(const char* tag)
    {
        Ascii("</");
        Ascii(tag);
        Ascii(">\r\n");
    }

    void Field(const char* key, const wxString& value)
    {
        Ascii("<");
        Ascii(key);
        Ascii(">");
        Text(value);
        Ascii("</");
        Ascii(key);
        Ascii(">\r\n");
    }

    // "%d", without a string built for it.
    void Field(const char* key, int value)
    {
        char text[16];
        const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
        NumberField(key, text, end.ptr);
    }

    // "%.2f" for a price, "%g" otherwise, with the locale's decimal separator: the text that
    // PriceToString and DoubleToString give, without a string built for it.
    void Field(const char* key, double value, bool price)
    {
        char text[400];
        const std::to_chars_result end =
            price ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2)
                  : std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
        if (end.ec != std::errc() || m_decimalPoint == 0)
        {
            Field(key, price ? PriceToString(false, value) : DoubleToString(value));
            return;
        }
        std::replace(text, end.ptr, '.', m_decimalPoint);
        NumberField(key, text, end.ptr);
    }

    void DayField(const char* key, const wxDateTime& date) { Field(key, m_days.Get(date)); }

    // Writes what is left; false when any write failed.
    bool Finish()
    {
        Flush();
        return m_file.IsOk();
    }

private:
    // Room for `count` more bytes, at most k_chunk.
    char* Reserve(size_t count)
    {
        if (m_used + count > m_buffer.size())
            Flush();
        return m_buffer.data() + m_used;
    }

    void Flush()
    {
        m_file.Write(m_buffer.data(), m_used);
        m_used = 0;
    }

    void Append(const char* bytes, size_t count)
    {
        std::memcpy(Reserve(count), bytes, count);
        m_used += count;
    }

    void NumberField(const char* key, const char* text, const char* end)
    {
        Ascii("<");
        Ascii(key);
        Ascii(">");
        Ascii(text, static_cast<size_t>(end - text));
        Ascii("</");
        Ascii(key);
        Ascii(">\r\n");
    }

    void Ascii(const char* text) { Ascii(text, std::strlen(text)); }

    void Ascii(const char* text, size_t length)
    {
        char* out = Reserve(2 * length);
        for (size_t i = 0; i < length; ++i)
        {
            *out++ = text[i];
            *out++ = 0;
        }
        m_used += 2 * length;
    }

    // XmlEscape's five entities in one pass ("&" cannot be escaped twice that way), and the
    // characters that XML 1.0 forbids dropped: a file holding one would no longer load.
    void Text(const wxString& text)
    {
        const size_t length = text.length();
        const wxStringCharType* in = text.wx_str();
        // At most six units ("&quot;") or a surrogate pair per character.
        const size_t perChunk = k_chunk / 12;
        for (size_t start = 0; start < length; start += perChunk)
            TextChunk(in + start, std::min(perChunk, length - start));
    }

    void TextChunk(const wxStringCharType* in, size_t length)
    {
        unsigned char* const begin = reinterpret_cast<unsigned char*>(Reserve(12 * length));
        unsigned char* out = begin;
        const auto put = [&out](unsigned unit) {
            out[0] = static_cast<unsigned char>(unit & 0xFF);
            out[1] = static_cast<unsigned char>(unit >> 8);
            out += 2;
        };
        for (size_t i = 0; i < length; ++i)
        {
            const unsigned c = static_cast<unsigned>(in[i]);
            if (const char* entity = Entity(c))
            {
                for (; *entity; ++entity)
                    put(static_cast<unsigned char>(*entity));
            }
            else if (c >= 0x10000 && c <= 0x10FFFF)
            {
                put(0xD800 + ((c - 0x10000) >> 10));
                put(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
            else if (c >= 0x20 ? c < 0xD800 || (c >= 0xE000 && c <= 0xFFFD) : c == '\t' || c == '\n' || c == '\r')
                put(c);
        }
        m_used += static_cast<size_t>(out - begin);
    }

    static const char* Entity(unsigned c)
    {
        if (c > '>')
            return nullptr;
        switch (c)
        {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\'':
            return "&apos;";
        case '"':
            return "&quot;";
        default:
            return nullptr;
        }
    }

    static const size_t k_chunk = 65536;
    static const size_t k_buffer = 1 << 20;
    CSafeFileWriter& m_file;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    char m_decimalPoint = 0;
    CDayTexts m_days;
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
            out.Field(key.name, record.*key.integer);
            break;
        case EFormat::Price:
        case EFormat::Real:
            out.Field(key.name, record.*key.number, key.format == EFormat::Price);
            break;
        case EFormat::Day:
            out.DayField(key.name, record.*key.date);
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

void WriteDocument(CDocumentWriter& out, CDocument& doc)
{
    out.Line("<?xml version=\"1.0\"?>");
    out.Line("<tessaroc version=\"1.2\">");
    const auto writeArticle = [&out](const CArticle* article) { WriteRecord(out, "article", *article, k_articleKeys); };
    WriteSection(out, "calendar", doc.events, [&out](const CEvent* event) { WriteRecord(out, "event", *event, k_eventKeys); });
    WriteSection(out, "stock", doc.stock, writeArticle);
    WriteSection(out, "basket", doc.basket, writeArticle);
    WriteSection(out, "manips", doc.manips, [&out](const CManip* manip) { WriteManip(out, *manip); });
    WriteRecord(out, "school", doc.school, k_schoolKeys);
    WriteSection(out, "providers", doc.providers,
                 [&out](const CProvider* provider) { WriteRecord(out, "provider", *provider, k_providerKeys); });
    WriteSection(out, "users", doc.users, [&out](CUser* user) {
        // A clear password of an older file is never written back.
        if (!user->password.empty() && !user->HasVerifier())
            user->SetPassword(user->password);
        out.Field("user", EncodeUserBlock(*user));
    });
    WriteSection(out, "locations", doc.rooms, [&out](const wxString& room) { out.Field("location", room); });
    out.Line("</tessaroc>");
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
    const size_t length = name.length();
    const wxStringCharType* text = name.wx_str();
    for (size_t i = 0; i < length; ++i)
    {
        if (key[i] == 0 || text[i] != static_cast<wxStringCharType>(key[i]))
            return false;
    }
    return key[length] == 0;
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

// Reads a parsed file into the document.
class CDocumentReader
{
public:
    explicit CDocumentReader(CDocument& doc) : m_doc(doc) {}

    void ReadRoot(const wxXmlNode* root)
    {
        ForEachElement(root, [this](const wxXmlNode* section, const wxString& name) {
            if (IsNamed(name, "calendar"))
                ReadSection(section, "event", m_doc.events, [this](const wxXmlNode* node) { return ReadEvent(node); });
            else if (IsNamed(name, "stock"))
                ReadSection(section, "article", m_doc.stock, [this](const wxXmlNode* node) { return ReadArticle(node); });
            else if (IsNamed(name, "basket"))
                ReadSection(section, "article", m_doc.basket, [this](const wxXmlNode* node) { return ReadArticle(node); });
            else if (IsNamed(name, "manips"))
                ReadSection(section, "manip", m_doc.manips, [this](const wxXmlNode* node) { return ReadManip(node); });
            else if (IsNamed(name, "school"))
                ReadFields(section, m_doc.school, k_schoolKeys);
            else if (IsNamed(name, "providers"))
                ReadSection(section, "provider", m_doc.providers, [this](const wxXmlNode* node) { return ReadProvider(node); });
            else if (IsNamed(name, "users"))
                ReadSection(section, "user", m_doc.users, ReadUser);
            else if (IsNamed(name, "locations"))
                ReadSection(section, "location", m_doc.rooms, ElementText);
        });
    }

private:
    // Reads the key that the element names into the record; false for a name that is no key.
    // The search starts at `next`, the key after the one found last: in a file of this program
    // the keys come in their written order and each is found at the first try.
    template <typename Record, size_t N>
    bool ReadField(Record& record, const CKey<Record> (&keys)[N], const wxString& name, const wxXmlNode* node,
                   size_t& next)
    {
        for (size_t tried = 0; tried < N; ++tried)
        {
            const size_t index = (next + tried) % N;
            const CKey<Record>& key = keys[index];
            if (!IsNamed(name, key.name))
                continue;
            next = index + 1;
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
                record.*key.date = ReadDate(ElementText(node));
                break;
            }
            return true;
        }
        return false;
    }

    template <typename Record, size_t N>
    void ReadFields(const wxXmlNode* element, Record& record, const CKey<Record> (&keys)[N])
    {
        size_t next = 0;
        ForEachElement(element,
                       [&](const wxXmlNode* node, const wxString& name) { ReadField(record, keys, name, node, next); });
    }

    // Many records share a last-change day: each text is read once.
    wxDateTime ReadDate(const wxString& text)
    {
        auto found = m_dates.find(text);
        if (found == m_dates.end())
            found = m_dates.emplace(text, StringToDate(text)).first;
        return found->second;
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
        size_t next = 0;
        ForEachElement(element, [this, manip, &next](const wxXmlNode* node, const wxString& name) {
            if (IsNamed(name, "article"))
                manip->articles.Add(ReadArticle(node));
            else if (IsNamed(name, "file"))
                manip->files.Add(ElementText(node));
            else
                ReadField(*manip, k_manipKeys, name, node, next);
        });
        return manip;
    }

    CProvider* ReadProvider(const wxXmlNode* element)
    {
        CProvider* provider = new CProvider;
        ReadFields(element, *provider, k_providerKeys);
        return provider;
    }

    static CUser* ReadUser(const wxXmlNode* element)
    {
        CUser* user = new CUser;
        DecodeUserBlock(ElementText(element), *user);
        return user;
    }

    // Appends one record per child element named `tag`.
    template <typename Array, typename ReadRecord>
    static void ReadSection(const wxXmlNode* section, const char* tag, Array& records, ReadRecord read)
    {
        ForEachElement(section, [&](const wxXmlNode* node, const wxString& name) {
            if (IsNamed(name, tag))
                records.Add(read(node));
        });
    }

    CDocument& m_doc;
    std::unordered_map<wxString, wxDateTime> m_dates;
};
}

bool CDocument::Save(const wxString& newPath)
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    const wxString previousPath = path;
    CloseLock();
    readOnly = false;
    lastError = 0;

    int error = 0;
    {
        // A target that cannot be written is refused before the text is built. The writer
        // holds the target locked until it is gone.
        CSafeFileWriter file(newPath);
        if (file.IsOk())
        {
            CDocumentWriter out(file);
            WriteDocument(out, *this);
            if (out.Finish())
                file.Commit();
        }
        error = file.Error();
    }
    if (error != 0)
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
    CDocumentReader(*this).ReadRoot(root);
    ResolveEventUsers();
    UpdateBasketTotal();

    SetFileName(filePath);
    OpenLock(filePath);
    return true;
}
