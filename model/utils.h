// Text, number, date and file helpers shared by every layer.
#pragma once

#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxDC;
class wxTextCtrl;

wxString IntToString(int value);
wxString DoubleToString(double value);
wxString PriceToString(bool withCurrency, double value);
wxString DateToString(const wxDateTime& date);
// The locale's forms, then the French numeric forms, then ISO 8601.
wxDateTime StringToDate(const wxString& text);
// A date and time in the locale's numeric forms ("%x %X").
wxString DateTimeToString(const wxDateTime& date);

// Dates of the document file: the French numeric forms whatever the user's locale, so that a
// document keeps its dates on a machine with other conventions; "-" when unset.
wxString DateToDocumentText(const wxDateTime& date);     // 15/12/2026
wxString DateTimeToDocumentText(const wxDateTime& date); // 15/12/2026 08:30:00
// The French numeric forms first (what the file holds), then as StringToDate.
wxDateTime DocumentTextToDate(const wxString& text);

// Sign of a - b; 0 when either date is unset.
int CompareDates(const wxDateTime& a, const wxDateTime& b);
// Sign of a - b for list sorts: an unset date comes before every set date (a strict weak order).
int CompareDatesStrict(const wxDateTime& a, const wxDateTime& b);
int CompareDoubles(double a, double b);
// Ranks that make the equality of CompareDoubles transitive for a sort: ascending values, each within
// the tolerance of the first of its run, share a rank; a value that is not a number ranks first.
std::vector<int> ToleranceRanks(const std::vector<double>& values);

wxString XmlEscape(const wxString& text);

// The system's text for an error code, as a sentence: first letter upper case, the rest lower.
wxString SystemErrorText(unsigned long code);

bool ReadTextFile(wxString& text, const wxString& path);
// The same text in a plain wide string, which a reader may take apart in place.
bool ReadTextFile(std::wstring& text, const wxString& path);

wxSize MmToPixels(wxDC& dc, double width, double height);
wxRealPoint PixelsToMm(wxDC& dc);

void SetTextDouble(double value, wxTextCtrl* control);
double GetTextDouble(wxTextCtrl* control);

int FindTwoLetters(const wxString& text);

// Prefix reads used by every file reader: leading blanks, sign, digits; clamped to 32 bits.
int ReadInt(const wxString& text);
// Leading real number, "," and "." both accepted as the decimal separator.
double ReadDouble(const wxString& text);
// The same over UTF-8 bytes.
int ReadInt(const char* text, size_t length);
double ReadDouble(const char* text, size_t length);
