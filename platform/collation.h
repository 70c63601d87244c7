// Names in the order of the user's locale, as its own lists would show them: the locale's collation
// with case ignored, so that a French user finds "é" among the "e"s and "œ" as "oe". Names that are
// equal so go in the locale's order with case, then by code points: the order is total, and every
// sort built on it is a strict weak order.
#pragma once

#include <wx/string.h>

#include <string>

// Negative when a goes before b, 0 only for identical names, positive otherwise.
int CompareNames(const wxString& a, const wxString& b);

// A name prepared for the many comparisons of a sort: the collation's work is done once per name,
// and comparing two keys gives the sign CompareNames gives for their names.
class CNameKey
{
public:
    CNameKey() = default;
    explicit CNameKey(const wxString& name);

    // As CompareNames.
    int Compare(const CNameKey& other) const;
    // The collation with case ignored alone: 0 for names equal but for their case ("Acide", "ACIDE"),
    // which a sort then orders by another key.
    int CompareIgnoringCase(const CNameKey& other) const;

private:
    std::wstring folded; // the locale's sort key of the name in lower case
    std::wstring name;
};
