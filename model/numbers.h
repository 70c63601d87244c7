// Numbers as texts and back, and the tolerant comparison of decimal numbers.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

wxString IntToString(int value);
wxString DoubleToString(double value);
wxString PriceToString(bool withCurrency, double value);
int CompareDoubles(double a, double b);
// Ranks that make the equality of CompareDoubles transitive for a sort: ascending values, each within
// the tolerance of the first of its run, share a rank; a value that is not a number ranks first.
std::vector<int> ToleranceRanks(const std::vector<double>& values);

// Prefix reads used by every file reader: leading blanks, sign, digits; clamped to 32 bits.
int ReadInt(const wxString& text);
// Leading real number, "," and "." both accepted as the decimal separator.
double ReadDouble(const wxString& text);
// The same over UTF-8 bytes.
int ReadInt(const char* text, size_t length);
double ReadDouble(const char* text, size_t length);
