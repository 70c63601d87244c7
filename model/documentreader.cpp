// The document file's reader and the start-up preload that runs it on a worker thread.
#include "model/document.h"

#include "model/dates.h"
#include "model/documentkeys.h"
#include "model/numbers.h"
#include "model/userblock.h"
#include "platform/busycursor.h"
#include "platform/safefile.h"
#include "platform/utf8.h"
#include "platform/xmlreader.h"

#include <wx/log.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <malloc.h>

namespace
{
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
    for (const char c : text)
    {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Reads the file's elements straight into new records as they arrive. The records stay here
// until the whole file has been read, so that a refused file changes nothing of the document.
class CDocumentReader : public CXmlHandler
{
public:
    // `stamp` is the last-change user of a record whose file names none, and the teacher of such
    // a booking. The records are built from it alone: the reading may run on a worker thread.
    CDocumentReader(const CSchool& school, const wxString& stamp)
        : m_school(school), m_stamp(stamp), m_newArticle(stamp)
    {
    }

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

    // A new record, owned by the array from the start. An article is a copy of a new one: its
    // default name would otherwise go through the locale's conversion each time.
    template <typename Array, typename Record>
    ENode Append(Array& records, Record*& current, ENode kind)
    {
        if constexpr (std::is_same_v<Record, CArticle>)
            current = new CArticle(m_newArticle);
        else if constexpr (std::is_base_of_v<CData, Record>)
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
            ReadText(record.*key.text, value);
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

    // Decoded straight into the field: a wxString has no move, and a temporary one would cost each
    // text a second allocation and copy.
    void ReadText(wxString& field, const std::string& value)
    {
        if (value.empty())
        {
            field.clear();
            return;
        }
        if (m_wide.size() < value.size())
            m_wide.resize(value.size());
        // The parser has checked the sequences already.
        const size_t count = DecodeUtf8(value.data(), value.size(), m_wide.data());
        if (count != SIZE_MAX)
            field.assign(m_wide.data(), count);
        else
            field.clear();
    }

    // Many records share a last-change day: each text is read once.
    const wxDateTime& ReadDate(const std::string& text)
    {
        auto found = m_dates.find(text);
        if (found == m_dates.end())
        {
            wxDateTime date;
            if (!ReadMomentOfKnownDay(text, date))
                date = DocumentTextToDate(XmlText(text));
            found = m_dates.emplace(text, date).first;
        }
        return found->second;
    }

    // A booking's moment as the file writes it, "dd/mm/yyyy hh:mm:ss": its day's midnight, read once a day,
    // plus the time, where no change of the clock's offset lies between them (the converted moment shows
    // the same fields and offset), so that it is the moment DocumentTextToDate gives without the
    // system's local-time lookup for each of them.
    bool ReadMomentOfKnownDay(const std::string& text, wxDateTime& date)
    {
        if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
            text[16] != ':')
            return false;
        int fields[6];
        const size_t starts[6] = {0, 3, 6, 11, 14, 17};
        for (int i = 0; i < 6; ++i)
        {
            const size_t digits = i == 2 ? 4 : 2;
            int value = 0;
            for (size_t k = starts[i]; k < starts[i] + digits; ++k)
            {
                if (text[k] < '0' || text[k] > '9')
                    return false;
                value = value * 10 + (text[k] - '0');
            }
            fields[i] = value;
        }
        if (fields[3] > 23 || fields[4] > 59 || fields[5] > 59)
            return false;
        const wxDateTime& midnight = ReadDate(text.substr(0, 10));
        if (!midnight.IsValid())
            return false;
        const time_t dayStart = midnight.GetTicks();
        struct tm start = {};
        struct tm local = {};
        const time_t moment = dayStart + fields[3] * 3600 + fields[4] * 60 + fields[5];
        if (dayStart == static_cast<time_t>(-1) || !localtime_r(&dayStart, &start) || !localtime_r(&moment, &local) ||
            start.tm_hour != 0 || start.tm_min != 0 || start.tm_sec != 0 || local.tm_gmtoff != start.tm_gmtoff ||
            local.tm_mday != fields[0] || local.tm_hour != fields[3] || local.tm_min != fields[4] ||
            local.tm_sec != fields[5])
            return false;
        date = wxDateTime(moment);
        return true;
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
    const CArticle m_newArticle;
    std::vector<wchar_t> m_wide;
    std::unordered_map<std::string, wxDateTime> m_dates;
    const std::string m_empty;
};

// Memory that a large read used and no longer needs goes back to the system.
void ReleaseFreeMemory()
{
    malloc_trim(0);
}
}

struct CDocumentPreload::CRead
{
    CRead(const CSchool& school, const wxString& stamp, const wxString& path, std::function<void()> onDone)
        : reader(school, stamp), path(path), onDone(std::move(onDone))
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
        if (onDone)
            onDone();
        done = true;
    }

    CDocumentReader reader;
    const wxString path; // its own copy: a string's conversion cache is written as it is read
    bool read = false;
    int error = 0;
    CFileStamp stamp;
    std::function<void()> onDone;
    std::atomic<bool> done{false};
    std::thread worker;
};

CDocumentPreload::CDocumentPreload(const CDocument& document, const wxString& path, EThread thread,
                                   std::function<void()> onDone)
    // Records read into the open document are built once it is cleared, when nobody is logged in.
    : m_read(new CRead(document.school, &document == &g_document ? wxString() : g_document.GetCurrentUserName(), path,
                       std::move(onDone)))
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

bool CDocumentPreload::IsDone() const
{
    return !m_read || m_read->done;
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
            // What is not a regular file (a FIFO, a device) is no document: said as of a file read but refused.
            lastError = done->error == EINVAL ? 0 : static_cast<uint32_t>(done->error);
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
