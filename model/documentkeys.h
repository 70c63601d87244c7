// The keys of the document file and how each is written: one table for the writer and the reader.
#pragma once

#include "model/document.h"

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
inline const CKey<CEvent> k_eventKeys[] = {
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

inline const CKey<CArticle> k_articleKeys[] = {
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
inline const CKey<CManip> k_manipKeys[] = {
    {"name", &CManip::name},
    {"level", &CManip::level},
    {"recipe", &CManip::recipe},
    {"date", EFormat::Day, &CManip::date},
    {"username", &CManip::userName},
};

inline const CKey<CSchool> k_schoolKeys[] = {
    {"name", &CSchool::name},
    {"address", &CSchool::address},
    {"address2", &CSchool::address2},
    {"tel", &CSchool::tel},
    {"id", &CSchool::id},
};

inline const CKey<CProvider> k_providerKeys[] = {
    {"name", &CProvider::name},
    {"address", &CProvider::address},
    {"tel", &CProvider::tel},
    {"fax", &CProvider::fax},
    {"internet", &CProvider::internet},
    {"email", &CProvider::email},
    {"clientcode", &CProvider::clientCode},
};
