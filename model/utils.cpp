/*
 * Converts between text and numbers, dates and prices, compares dates and reals, escapes XML,
 * reads whole text files and converts between millimetres and device pixels. Dates reach the
 * document file as fixed day/month/year text. Reading tries several forms in turn: numeric
 * readings of the locale's forms, the toolkit's parser, then the French and ISO forms. The
 * locale's forms are found by formatting a known probe moment and are cached per thread until the
 * C library's LC_TIME name changes. The number readers scan a prefix through one template over two
 * character adapters, and byte input that is not ASCII goes through wxString first.
 */
#include "model/utils.h"

#include "model/textfile.h"

#include "platform/cp1252.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

#include <wx/dc.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <cstdint>
#include <limits>
#include <new>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace
{
const double k_epsilon = 1.1920928955078125e-7; // 2^-23

// Whole seconds since 1970 over the toolkit's whole range (milliseconds dropped, rounded down).
int64_t WholeSeconds(const wxDateTime& date)
{
    const int64_t ms = date.GetValue().GetValue();
    // Rounds toward minus infinity, so -1500 ms gives -2 and not -1, while 1500 ms gives 1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int Sign(int64_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// The toolkit parses "%x" and "%X" with its own idea of the locale, which need not be the C
// library's that wrote them. Writing a known moment tells the exact forms to read back.
const wxDateTime& Probe()
{
    // Each field has its own number (day 22, month 11, year 2033, hour 13 or 01, minute 44, second
    // 55), so each one can be found once in the formatted text.
    static const wxDateTime probe(22, wxDateTime::Nov, 2033, 13, 44, 55);
    return probe;
}

// Replaces the first of the written fields found by the format that reads it; false when none is there.
bool ReplaceField(wxString& format, std::initializer_list<std::pair<const char*, const char*>> choices)
{
    // Choices are tried in the order given, so "2033" is tried before "33" and a four-digit year
    // is not read as "20" followed by a two-digit year.
    for (const auto& choice : choices)
    {
        const int at = format.Find(choice.first);
        if (at != wxNOT_FOUND)
        {
            format.replace(at, strlen(choice.first), choice.second);
            return true;
        }
    }
    return false;
}

wxString LocaleDateFormat()
{
    wxString format = Probe().Format("%x");
    // Any field that is not found stops the chain and falls back to "%x". For example,
    // "11/22/2033" becomes "%m/%d/%Y".
    const bool found = ReplaceField(format, {{"2033", "%Y"}, {"33", "%y"}}) && ReplaceField(format, {{"22", "%d"}}) &&
                       ReplaceField(format, {{"11", "%m"}});
    return found ? format : wxString("%x");
}

wxString LocaleTimeFormat()
{
    wxString format = Probe().Format("%X");
    // "13" marks a 24-hour clock and "01" a 12-hour one.
    bool found = ReplaceField(format, {{"13", "%H"}, {"01", "%I"}}) && ReplaceField(format, {{"44", "%M"}}) &&
                 ReplaceField(format, {{"55", "%S"}});
    const wxString pm = Probe().Format("%p");
    // With a 12-hour clock, the afternoon marker must appear exactly once; only its first
    // occurrence is replaced, and if it is not found the whole form falls back to "%X".
    if (found && format.Find("%I") != wxNOT_FOUND && !pm.empty())
        found = format.Replace(pm, "%p", false) == 1;
    return found ? format : wxString("%X");
}

// The whole text must read with the format: a partial read gives garbage dates.
bool ParseWhole(const wxString& text, const wxString& format, wxDateTime& date)
{
    wxDateTime parsed;
    wxString::const_iterator end;
    // ParseFormat may stop early, so the end iterator must reach the end of the text.
    if (!parsed.ParseFormat(text, format, wxDefaultDateTime, &end) || end != text.end() || !parsed.IsValid())
        return false;
    date = parsed;
    return true;
}

// The reading forms depend only on the C library's time locale: work them out once per locale,
// since a document or a CSV file reads thousands of dates.
struct LocaleForms
{
    std::string locale;
    wxString date;
    wxString dateTime;
};

const LocaleForms& CurrentLocaleForms()
{
    // Each thread keeps its own copy, so the cache is never shared. It is rebuilt whenever the
    // LC_TIME name differs from the one it was built for; a null name counts as empty.
    thread_local LocaleForms forms;
    thread_local bool known = false;
    const char* current = setlocale(LC_TIME, nullptr);
    const std::string name = current ? current : "";
    if (!known || forms.locale != name)
    {
        forms.locale = name;
        forms.date = LocaleDateFormat();
        forms.dateTime = forms.date + " " + LocaleTimeFormat();
        known = true;
    }
    return forms;
}

// Reads a text made only of the numeric fields %d %m %Y %y %H %M %S and literal characters,
// without the toolkit's general parser. False when the format has other fields or the text
// does not fit it exactly.
bool ParseNumeric(const wxString& text, const wxString& format, wxDateTime& date)
{
    // Day, month and year start at -1, so a format without one of them fails the final check; the
    // time defaults to midnight.
    int day = -1, month = -1, year = -1, hour = 0, minute = 0, second = 0;
    size_t t = 0;
    const size_t n = text.length();
    for (size_t f = 0; f < format.length(); ++f)
    {
        const wxUniChar c = format[f];
        if (c != '%')
        {
            if (t >= n || text[t] != c)
                return false;
            ++t;
            continue;
        }
        // A lone '%' at the end of the format fails.
        if (++f >= format.length())
            return false;
        const wxUniChar field = format[f];
        size_t maxDigits = 2;
        int* target = nullptr;
        switch (field.GetValue())
        {
        case 'd': target = &day; break;
        case 'm': target = &month; break;
        case 'Y': target = &year; maxDigits = 4; break;
        case 'y': target = &year; break;
        case 'H': target = &hour; break;
        case 'M': target = &minute; break;
        case 'S': target = &second; break;
        default: return false;
        }
        int value = 0;
        size_t digits = 0;
        // At most maxDigits digits are read, so "22112033" under "%d%m%Y" splits into 22, 11 and
        // 2033.
        while (t < n && digits < maxDigits && text[t] >= '0' && text[t] <= '9')
        {
            value = value * 10 + static_cast<int>(text[t].GetValue() - '0');
            ++t;
            ++digits;
        }
        if (digits == 0 || (field == 'Y' && digits != 4))
            return false;
        // Two-digit years pivot at 69: "68" becomes 2068 and "69" becomes 1969.
        if (field == 'y')
            value += value < 69 ? 2000 : 1900;
        *target = value;
    }
    // year < 0 catches a format without a year field.
    if (t != n || day < 1 || month < 1 || month > 12 || year < 0 || hour > 23 || minute > 59 || second > 59)
        return false;
    const wxDateTime::Month m = static_cast<wxDateTime::Month>(month - 1);
    // The month length includes leap years, so 29/02/2023 is rejected and 29/02/2024 is accepted.
    if (day > wxDateTime::GetNumberOfDays(m, year))
        return false;
    date.Set(static_cast<wxDateTime::wxDateTime_t>(day), m, year, static_cast<wxDateTime::wxDateTime_t>(hour),
             static_cast<wxDateTime::wxDateTime_t>(minute), static_cast<wxDateTime::wxDateTime_t>(second));
    return date.IsValid();
}

// What the document file holds, and the international forms read after the locale's.
const char* const k_frenchDate = "%d/%m/%Y";
const char* const k_frenchDateTime = "%d/%m/%Y %H:%M:%S";
// Tried in order: with a 'T', with a space, then the date alone.
const char* const k_isoForms[] = {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d"};

bool ParseFrench(const wxString& text, wxDateTime& date)
{
    return ParseNumeric(text, k_frenchDateTime, date) || ParseNumeric(text, k_frenchDate, date);
}

bool ParseIso(const wxString& text, wxDateTime& date)
{
    for (const char* form : k_isoForms)
    {
        if (ParseNumeric(text, form, date))
            return true;
    }
    return false;
}

// "dd/mm/yyyy" and, with the time, " hh:mm:ss", in local time.
wxString FrenchNumericText(const wxDateTime& date, bool withTime)
{
    if (!date.IsValid())
        return "-";
    // The broken-down time is in the local time zone; %04d pads years below 1000.
    const wxDateTime::Tm tm = date.GetTm();
    char text[64];
    if (withTime)
        std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", tm.mday, tm.mon + 1, tm.year, tm.hour,
                      tm.min, tm.sec);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", tm.mday, tm.mon + 1, tm.year);
    return wxString(text);
}

// The characters of a text for the number readers: a wxString, or bytes known to be ASCII.
struct CWideChars
{
    // Holds a reference, so the string must outlive the adapter; each reader builds one as a
    // temporary inside the call.
    const wxString& text;
    size_t size() const { return text.length(); }
    unsigned operator[](size_t i) const { return static_cast<unsigned>(text[i].GetValue()); }
    static bool IsSpace(unsigned c) { return wxIsspace(static_cast<wxChar>(c)) != 0; }
};

struct CAsciiChars
{
    const char* text;
    size_t length;
    size_t size() const { return length; }
    unsigned operator[](size_t i) const { return static_cast<unsigned char>(text[i]); }
    // Space and '\t' through '\r' (tab, line feed, vertical tab, form feed, carriage return).
    static bool IsSpace(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
};

bool IsAscii(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        // Any byte of 0x80 or above sends the text through UTF-8 decoding instead.
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

bool IsDigit(unsigned c) { return c >= '0' && c <= '9'; }

// Decimal number at the start of the text: blanks, sign, digits, one "," or ".", digits, exponent.
// Returns the number of characters read (0 when no number begins the text); `number` gets it
// with a point as separator.
template <typename Chars>
size_t ScanNumber(const Chars& text, std::string& number)
{
    // Example: "  -3,5e2x" gives "-3.5e2" and returns 8, leaving the 'x' unread.
    number.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && Chars::IsSpace(text[i]))
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        number += static_cast<char>(text[i++]);
    size_t digits = 0;
    while (i < n && IsDigit(text[i]))
    {
        number += static_cast<char>(text[i++]);
        ++digits;
    }
    if (i < n && (text[i] == ',' || text[i] == '.'))
    {
        size_t j = i + 1;
        std::string fraction;
        while (j < n && IsDigit(text[j]))
            fraction += static_cast<char>(text[j++]);
        // The separator is taken only with a digit on at least one side, so "." alone is not a
        // number but ".5" and "5." are.
        if (digits > 0 || !fraction.empty())
        {
            number += '.';
            number += fraction;
            digits += fraction.size();
            i = j;
        }
    }
    // A sign with no digits reads nothing.
    if (digits == 0)
    {
        number.clear();
        return 0;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == '+' || text[j] == '-'))
            exponent += static_cast<char>(text[j++]);
        const size_t first = j;
        while (j < n && IsDigit(text[j]))
            exponent += static_cast<char>(text[j++]);
        // An exponent is kept only when it has digits: "2e" reads as 2 and leaves the 'e'.
        if (j > first)
        {
            number += exponent;
            i = j;
        }
    }
    return i;
}

template <typename Chars>
int ParseInt(const Chars& text)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && Chars::IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Digits stop adding to the value once it reaches INT_MAX + 1, but they are still consumed, so
    // the int64 cannot overflow. "-2147483648" then gives INT_MIN exactly, and longer numbers
    // clamp.
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    int64_t value = 0;
    // No digits gives 0; text after the digits is ignored.
    while (i < n && IsDigit(text[i]))
    {
        if (value < limit)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

template <typename Chars>
double ParseDouble(const Chars& text)
{
    std::string number;
    if (ScanNumber(text, number) == 0)
        return 0;
    double value = 0;
    // from_chars takes no plus sign.
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    const std::from_chars_result end = std::from_chars(first, number.data() + number.size(), value);
    // On overflow or underflow the value is set here instead of being left to from_chars. For
    // example, "1e400" gives infinity, "1e-400" gives 0 and "-1e400" gives minus infinity.
    if (end.ec == std::errc::result_out_of_range)
    {
        // The nearest representable value, as the C library gives it.
        const bool negative = number[0] == '-';
        const size_t e = number.find('e');
        const bool tiny = e != std::string::npos && number.find('-', e) != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (negative)
            value = -value;
    }
    return value;
}

}

wxString IntToString(int value)
{
    return wxString::Format("%d", value);
}

wxString DoubleToString(double value)
{
    // %g keeps six significant digits: 1234567.0 becomes "1.23457e+06".
    return wxString::Format("%g", value);
}

wxString PriceToString(bool withCurrency, double value)
{
    wxString text = wxString::Format("%.2f", value);
    if (withCurrency)
        text += wxS(" €");
    return text;
}

wxString DateToString(const wxDateTime& date)
{
    if (!date.IsValid())
        return "-";
    // An unset date prints "-", matching the document text.
    return date.Format("%x");
}

wxString DateTimeToString(const wxDateTime& date)
{
    if (!date.IsValid())
        return "-";
    return date.Format("%x %X");
}

wxDateTime StringToDate(const wxString& text)
{
    wxDateTime date;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // Blank text gives an unset date.
    if (trimmed.empty())
        return date;
    const LocaleForms& forms = CurrentLocaleForms();
    // Numeric forms cannot be mistaken for the locale's "%c", which names the day and month.
    if (ParseNumeric(trimmed, forms.dateTime, date) || ParseNumeric(trimmed, forms.date, date))
        return date;
    if (ParseWhole(trimmed, "%c", date) || ParseWhole(trimmed, forms.dateTime, date) ||
        ParseWhole(trimmed, forms.date, date))
    {
        // A two-digit year reads as the C library's strptime reads it: 69 to 99 are 19xx, 00 to 68 20xx.
        const int year = date.GetYear();
        // If the parser gave 1900 to 1968 but the four digits of that year are not in the text,
        // the year came from two digits and is moved a century on: "45" read as 1945 becomes 2045.
        if (year >= 1900 && year < 1969 && trimmed.Find(wxString::Format("%d", year)) == wxNOT_FOUND)
            date.SetYear(year + 100);
        return date;
    }
    if (ParseFrench(trimmed, date) || ParseIso(trimmed, date))
        return date;
    // Every form failed; the result is an unset date, even if a failed attempt changed the local
    // one.
    return wxDateTime();
}

wxString DateToDocumentText(const wxDateTime& date)
{
    return FrenchNumericText(date, false);
}

wxString DateTimeToDocumentText(const wxDateTime& date)
{
    return FrenchNumericText(date, true);
}

wxDateTime DocumentTextToDate(const wxString& text)
{
    wxDateTime date;
    // The file's own forms come first: read in the locale's forms, "05/12/2026" would be May
    // under en_US.
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // Anything the French forms reject goes through every form StringToDate tries.
    if (ParseFrench(trimmed, date))
        return date;
    return StringToDate(trimmed);
}

int CompareDates(const wxDateTime& a, const wxDateTime& b)
{
    // Returning 0 for an unset date makes it equal to every date, so this is not an order for
    // sorting.
    if (!a.IsValid() || !b.IsValid())
        return 0;
    // Only whole seconds count: two moments 400 ms apart within the same second compare equal.
    return Sign(WholeSeconds(a) - WholeSeconds(b));
}

int CompareDatesStrict(const wxDateTime& a, const wxDateTime& b)
{
    if (!a.IsValid() || !b.IsValid())
        return (a.IsValid() ? 1 : 0) - (b.IsValid() ? 1 : 0);
    return Sign(WholeSeconds(a) - WholeSeconds(b));
}

int CompareDoubles(double a, double b)
{
    // A NaN on either side compares equal to anything.
    if (std::isnan(a) || std::isnan(b))
        return 0;
    if (b > a + k_epsilon)
        return -1;
    if (b < a - k_epsilon)
        return 1;
    return 0;
}

std::vector<int> ToleranceRanks(const std::vector<double>& values)
{
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    auto value = [&values](size_t i) {
        // NaN maps to minus infinity, so the sort sees a strict order and NaN values take the
        // lowest rank.
        return std::isnan(values[i]) ? -std::numeric_limits<double>::infinity() : values[i];
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return value(a) < value(b); });
    std::vector<int> ranks(values.size(), 0);
    int rank = 0;
    double runStart = 0;
    // Ranks are dense and start at 0. For {1.0, 1.0000001, 1.0000002}, the second value is within
    // the tolerance of 1.0 and gets rank 0. The third is 2e-7 from 1.0, so it gets rank 1 and
    // starts a new run, even though it is close to the value before it.
    for (size_t i = 0; i < order.size(); ++i)
    {
        const double current = value(order[i]);
        if (i == 0)
            runStart = current;
        else if (current != runStart && !(current - runStart <= k_epsilon))
        {
            ++rank;
            runStart = current;
        }
        ranks[order[i]] = rank;
    }
    return ranks;
}

wxString XmlEscape(const wxString& text)
{
    // One pass; the ampersand of an entity already in the text is escaped again.
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&': escaped += wxS("&amp;"); break;
        case '<': escaped += wxS("&lt;"); break;
        case '>': escaped += wxS("&gt;"); break;
        case '\'': escaped += wxS("&apos;"); break;
        case '"': escaped += wxS("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

wxString SystemErrorText(unsigned long code)
{
    // The whole message is lowered first, so capital letters inside it (names, acronyms) are
    // lowered too.
    wxString text = wxString(wxSysErrorMsgStr(code)).Lower();
    if (!text.empty())
        text[0] = wxToupper(text[0]);
    return text;
}

bool ReadTextFile(std::wstring& text, const wxString& path)
{
    // Suppresses the toolkit's log messages while reading, so failure shows only as a false
    // result.
    wxLogNull noLog;
    CTextFileReader reader;
    // Refuses a bound whose size in bytes would overflow size_t before reserving.
    if (!reader.Open(path) || reader.GetCharacterBound() > std::numeric_limits<size_t>::max() / sizeof(wchar_t))
        return false;
    try
    {
        std::wstring decoded;
        decoded.reserve(static_cast<size_t>(reader.GetCharacterBound()));
        wchar_t* chars = nullptr;
        size_t count = 0;
        bool read = true;
        // Reads until a chunk of zero characters (end) or a failed read; on failure the caller's
        // text is left as it was.
        while ((read = reader.Read(chars, count)) && count > 0)
            decoded.append(chars, count);
        if (!read)
            return false;
        // The swap replaces the caller's text only after the whole file has read.
        text.swap(decoded);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory on a huge file is reported as a failed read.
        return false;
    }
    return true;
}

bool ReadTextFile(wxString& text, const wxString& path)
{
    std::wstring wide;
    if (!ReadTextFile(wide, path))
        return false;
    text = wxString(wide);
    return true;
}

wxSize MmToPixels(wxDC& dc, double width, double height)
{
    const wxSize ppi = dc.GetPPI();
    // There are 25.4 mm to the inch: 210 mm at 96 ppi is 793.7 pixels, which rounds to 794.
    return wxSize(static_cast<int>(std::lround(width / 25.4 * ppi.x)),
                  static_cast<int>(std::lround(height / 25.4 * ppi.y)));
}

wxRealPoint PixelsToMm(wxDC& dc)
{
    const wxSize ppi = dc.GetPPI();
    // Gives the offset of the paper rectangle's origin in millimetres, ignoring its sign; a zero
    // or negative ppi gives (0, 0) instead of dividing by zero.
    const wxRect paper = dc.GetImpl()->GetPaperRect();
    if (ppi.x <= 0 || ppi.y <= 0)
        return wxRealPoint(0, 0);
    return wxRealPoint(std::abs(paper.x) / static_cast<double>(ppi.x) * 25.4,
                       std::abs(paper.y) / static_cast<double>(ppi.y) * 25.4);
}

void SetTextDouble(double value, wxTextCtrl* control)
{
    // ChangeValue sets the text without sending a text-changed event.
    control->ChangeValue(DoubleToString(value));
}

double GetTextDouble(wxTextCtrl* control)
{
    // Reads the leading number, so "12,5 kg" gives 12.5 and text with no number gives 0.
    return ReadDouble(control->GetValue());
}

int FindTwoLetters(const wxString& text)
{
    // Returns the index of the first two adjacent letters, or -1: "12 kg" gives 3.
    const size_t n = text.length();
    for (size_t i = 0; i + 1 < n; ++i)
    {
        if (wxIsalpha(text[i]) && wxIsalpha(text[i + 1]))
            return static_cast<int>(i);
    }
    return -1;
}

int ReadInt(const wxString& text)
{
    return ParseInt(CWideChars{text});
}

double ReadDouble(const wxString& text)
{
    return ParseDouble(CWideChars{text});
}

int ReadInt(const char* text, size_t length)
{
    // Non-ASCII bytes are decoded as UTF-8 so the wide reader's blank test applies; pure ASCII
    // skips building a wxString.
    if (!IsAscii(text, length))
        return ReadInt(wxString::FromUTF8(text, length));
    return ParseInt(CAsciiChars{text, length});
}

double ReadDouble(const char* text, size_t length)
{
    if (!IsAscii(text, length))
        return ReadDouble(wxString::FromUTF8(text, length));
    return ParseDouble(CAsciiChars{text, length});
}
