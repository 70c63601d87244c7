// The document file: XML in UTF-16LE with a byte-order mark, CR LF after every line.
#include "model/document.h"

#include "model/dates.h"
#include "model/daytexts.h"
#include "model/numbers.h"
#include "model/userblock.h"
#include "platform/busycursor.h"
#include "platform/safefile.h"
#include "platform/xmlreader.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <malloc.h>

namespace
{
using CDocumentDayTexts = CDayTextsOf<DateToDocumentText>;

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
        // Infinity or NaN would be written "inf" or "nan", which reads back as nothing.
        if (!std::isfinite(value))
            value = 0;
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

    // XmlEscape's five entities and CR as a reference, in one pass ("&" cannot be escaped twice
    // that way), and the characters that XML 1.0 forbids dropped: a file holding one would no
    // longer load.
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
        case '\r':
            // Written as it is, a CR would read back as a line feed.
            return "&#13;";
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
    CDocumentDayTexts m_days;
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
            out.Field(key.name, DateTimeToDocumentText(record.*key.date));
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

// The deepest element of the format: a key of an article of a procedure. Deeper elements, of a
// newer or hand-edited file, are skipped.
const int k_formatDepth = 5;
// Only against abuse: the reader keeps no state for each level, but a file this deep is no document.
const int k_maxDepth = 400;

// What an open element is in the format.
enum class ENode : unsigned char
{
    Skip,
    Root,
    Calendar,
    Stock,
    Basket,
    Manips,
    School,
    Providers,
    Users,
    Locations,
    Event,
    Article,
    Manip,
    Provider,
    Field,
    User,
    Location,
    File
};

// A value of blanks only reads as empty.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Reads the file's elements straight into new records as they arrive. The records stay here
// until the whole file has been read, so that a refused file changes nothing of the document.
class CDocumentReader : public CXmlHandler
{
public:
    // `stamp` is the last-change user of a record whose file names none, and the teacher of such
    // a booking. The records are built from it alone: the reading may run on a worker thread.
    CDocumentReader(const CSchool& school, const wxString& stamp) : m_school(school), m_stamp(stamp) {}

    ~CDocumentReader() override
    {
        WX_CLEAR_ARRAY(m_events);
        WX_CLEAR_ARRAY(m_stock);
        WX_CLEAR_ARRAY(m_basket);
        WX_CLEAR_ARRAY(m_manips);
        WX_CLEAR_ARRAY(m_providers);
        WX_CLEAR_ARRAY(m_users);
    }

    bool StartElement(const char* name, int depth) override
    {
        // Inside an element of the format's deepest level, or of a skipped one.
        if (depth > k_formatDepth)
            return true;
        if (depth == 1)
        {
            m_nodes[1] = {ENode::Root};
            return std::strcmp(name, "tessaroc") == 0;
        }
        CNode& parent = m_nodes[depth - 1];
        CNode& node = m_nodes[depth];
        node = {ENode::Skip};
        switch (parent.kind)
        {
        case ENode::Root:
            node.kind = SectionNamed(name);
            break;
        case ENode::Calendar:
            if (std::strcmp(name, "event") == 0)
                node.kind = Append(m_events, m_event, ENode::Event);
            break;
        case ENode::Stock:
        case ENode::Basket:
            if (std::strcmp(name, "article") == 0)
                node.kind = Append(parent.kind == ENode::Stock ? m_stock : m_basket, m_article, ENode::Article);
            break;
        case ENode::Manips:
            if (std::strcmp(name, "manip") == 0)
                node.kind = Append(m_manips, m_manip, ENode::Manip);
            break;
        case ENode::Providers:
            if (std::strcmp(name, "provider") == 0)
                node.kind = Append(m_providers, m_provider, ENode::Provider);
            break;
        case ENode::Users:
            if (std::strcmp(name, "user") == 0)
                node.kind = ENode::User;
            break;
        case ENode::Locations:
            if (std::strcmp(name, "location") == 0)
                node.kind = ENode::Location;
            break;
        case ENode::School:
            FindKey(k_schoolKeys, name, parent, node);
            break;
        case ENode::Event:
            FindKey(k_eventKeys, name, parent, node);
            break;
        case ENode::Article:
            FindKey(k_articleKeys, name, parent, node);
            break;
        case ENode::Provider:
            FindKey(k_providerKeys, name, parent, node);
            break;
        case ENode::Manip:
            if (std::strcmp(name, "article") == 0)
                node.kind = Append(m_manip->articles, m_article, ENode::Article);
            else if (std::strcmp(name, "file") == 0)
                node.kind = ENode::File;
            else
                FindKey(k_manipKeys, name, parent, node);
            break;
        default:
            break;
        }
        return true;
    }

    void EndElement(int depth, const std::string& text) override
    {
        if (depth > k_formatDepth)
            return;
        const CNode& node = m_nodes[depth];
        const std::string& value = IsBlank(text) ? m_empty : text;
        switch (node.kind)
        {
        case ENode::Field:
            switch (m_nodes[depth - 1].kind)
            {
            case ENode::School:
                ReadField(m_school, k_schoolKeys[node.key], value);
                break;
            case ENode::Event:
                ReadField(*m_event, k_eventKeys[node.key], value);
                break;
            case ENode::Article:
                ReadField(*m_article, k_articleKeys[node.key], value);
                break;
            case ENode::Provider:
                ReadField(*m_provider, k_providerKeys[node.key], value);
                break;
            case ENode::Manip:
                ReadField(*m_manip, k_manipKeys[node.key], value);
                break;
            default:
                break;
            }
            break;
        case ENode::Article:
            m_article->total = m_article->count * m_article->price;
            break;
        case ENode::User:
        {
            CUser* user = new CUser;
            m_users.Add(user);
            DecodeUserBlock(XmlText(value), *user);
            break;
        }
        case ENode::Location:
            m_rooms.Add(XmlText(value));
            break;
        case ENode::File:
            m_manip->files.Add(XmlText(value));
            break;
        default:
            break;
        }
    }

    // Replaces the document's records by those read.
    void MoveTo(CDocument& doc)
    {
        doc.Clear();
        doc.events.swap(m_events);
        doc.stock.swap(m_stock);
        doc.basket.swap(m_basket);
        doc.manips.swap(m_manips);
        doc.school = m_school;
        doc.providers.swap(m_providers);
        doc.users.swap(m_users);
        doc.rooms.swap(m_rooms);
    }

private:
    struct CNode
    {
        ENode kind;
        unsigned char key = 0;  // of a field: its index in the record's keys
        unsigned char next = 0; // of a record: where the search for its next key starts
    };

    static ENode SectionNamed(const char* name)
    {
        static const struct
        {
            const char* name;
            ENode kind;
        } sections[] = {
            {"calendar", ENode::Calendar}, {"stock", ENode::Stock},         {"basket", ENode::Basket},
            {"manips", ENode::Manips},     {"school", ENode::School},       {"providers", ENode::Providers},
            {"users", ENode::Users},       {"locations", ENode::Locations},
        };
        for (const auto& section : sections)
        {
            if (std::strcmp(name, section.name) == 0)
                return section.kind;
        }
        return ENode::Skip;
    }

    // A new record, owned by the array from the start.
    template <typename Array, typename Record>
    ENode Append(Array& records, Record*& current, ENode kind)
    {
        if constexpr (std::is_base_of_v<CData, Record>)
            current = new Record(m_stamp);
        else
            current = new Record;
        records.Add(current);
        return kind;
    }

    // The key that the element names. The search starts after the key found last: in a file of
    // this program the keys come in their written order and each is found at the first try.
    template <typename Record, size_t N>
    static void FindKey(const CKey<Record> (&keys)[N], const char* name, CNode& record, CNode& node)
    {
        for (size_t tried = 0; tried < N; ++tried)
        {
            const size_t index = (record.next + tried) % N;
            if (std::strcmp(name, keys[index].name) == 0)
            {
                record.next = static_cast<unsigned char>((index + 1) % N);
                node.kind = ENode::Field;
                node.key = static_cast<unsigned char>(index);
                return;
            }
        }
    }

    template <typename Record>
    void ReadField(Record& record, const CKey<Record>& key, const std::string& value)
    {
        switch (key.format)
        {
        case EFormat::Text:
            record.*key.text = XmlText(value);
            break;
        case EFormat::Int:
            record.*key.integer = ReadInt(value.data(), value.size());
            break;
        case EFormat::Price:
        case EFormat::Real:
        {
            // Beyond the range of a double is no number the file can have meant.
            const double number = ReadDouble(value.data(), value.size());
            record.*key.number = std::isfinite(number) ? number : 0;
            break;
        }
        case EFormat::Day:
        case EFormat::Moment:
            record.*key.date = ReadDate(value);
            break;
        }
    }

    // Many records share a last-change day: each text is read once.
    const wxDateTime& ReadDate(const std::string& text)
    {
        auto found = m_dates.find(text);
        if (found == m_dates.end())
            found = m_dates.emplace(text, DocumentTextToDate(XmlText(text))).first;
        return found->second;
    }

    CNode m_nodes[k_formatDepth + 1] = {};
    CEvent* m_event = nullptr;
    CArticle* m_article = nullptr;
    CManip* m_manip = nullptr;
    CProvider* m_provider = nullptr;
    CEventArray m_events;
    CArticleArray m_stock;
    CArticleArray m_basket;
    CManipArray m_manips;
    CSchool m_school;
    CProviderArray m_providers;
    CUserArray m_users;
    wxArrayString m_rooms;
    wxString m_stamp;
    std::unordered_map<std::string, wxDateTime> m_dates;
    const std::string m_empty;
};

// Memory that a large read used and no longer needs goes back to the system.
void ReleaseFreeMemory()
{
    malloc_trim(0);
}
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
    CFileStamp written;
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
        written = file.Written();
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
    fileStamp = written;
    modified = false;
    return true;
}

struct CDocumentPreload::CRead
{
    CRead(const CSchool& school, const wxString& stamp, const wxString& path)
        : reader(school, stamp), path(path)
    {
    }

    void Run()
    {
        try
        {
            // The version before reading it: a save in between is taken for a change, never missed.
            stamp = GetFileStamp(path);
            read = ReadXmlFile(RecoverInterruptedSave(path), reader, k_maxDepth, &error);
        }
        catch (const std::exception&)
        {
            read = false;
            error = ENOMEM;
        }
    }

    CDocumentReader reader;
    const wxString path; // its own copy: a string's conversion cache is written as it is read
    bool read = false;
    int error = 0;
    CFileStamp stamp;
    std::thread worker;
};

CDocumentPreload::CDocumentPreload(const CDocument& document, const wxString& path, EThread thread)
    // Records read into the open document are built once it is cleared, when nobody is logged in.
    : m_read(new CRead(document.school, &document == &g_document ? wxString() : g_document.GetCurrentUserName(), path))
{
    CRead* read = m_read.get();
    if (thread == PRELOAD_ON_WORKER)
    {
        try
        {
            read->worker = std::thread([read] { read->Run(); });
            return;
        }
        catch (const std::system_error&)
        {
            // No thread to be had: the file is read here instead.
        }
    }
    read->Run();
}

CDocumentPreload::~CDocumentPreload()
{
    if (m_read && m_read->worker.joinable())
        m_read->worker.join();
}

wxString CDocumentPreload::GetPath() const
{
    return m_read ? m_read->path : wxString();
}

bool CDocument::Load(const wxString& filePath)
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    CDocumentPreload preload(*this, filePath, CDocumentPreload::PRELOAD_HERE);
    return Load(preload);
}

bool CDocument::Load(CDocumentPreload& preload)
{
    wxLogNull noLog;
    CBusyCursorScope busy;
    lastError = 0;
    if (!preload.m_read)
    {
        lastError = EINVAL;
        return false;
    }

    bool read = false;
    wxString filePath;
    CFileStamp stamp;
    {
        const std::unique_ptr<CDocumentPreload::CRead> done = std::move(preload.m_read);
        if (done->worker.joinable())
            done->worker.join();
        read = done->read;
        if (read)
            done->reader.MoveTo(*this);
        else
            lastError = static_cast<uint32_t>(done->error);
        filePath = done->path;
        stamp = done->stamp;
    }
    ReleaseFreeMemory();
    if (!read)
        return false;

    ResolveEventUsers();
    UpdateBasketTotal();
    SetFileName(filePath);
    OpenLock(filePath);
    fileStamp = stamp;
    return true;
}

bool CDocument::FileChangedOnDisk() const
{
    if (path.empty() || !fileStamp.IsSet())
        return false;
    const CFileStamp now = GetFileStamp(path);
    return now.IsSet() && now != fileStamp;
}
