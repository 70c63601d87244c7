// Text, number, date and file helpers shared by every layer.
#pragma once

#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxTextCtrl;

wxString IntToString(int value);
wxString DoubleToString(double value);
wxString PriceToString(bool withCurrency, double value);
wxString DateToString(const wxDateTime& date);
wxDateTime StringToDate(const wxString& text);
// Booking start and end: the locale's numeric date and time ("%x %X").
wxString DateTimeToString(const wxDateTime& date);

// Sign of a - b; 0 when either date is unset.
int CompareDates(const wxDateTime& a, const wxDateTime& b);
// Sign of a - b for list sorts: an unset date comes before every set date (a strict weak order).
int CompareDatesStrict(const wxDateTime& a, const wxDateTime& b);
int CompareDoubles(double a, double b);

wxString XmlEscape(const wxString& text);

bool ReadTextFile(wxString& text, const wxString& path);
bool WriteTextFileAnsi(const wxString& path, const wxString& text);
bool WriteTextFileUnicode(const wxString& text, const wxString& path);

wxSize MmToPixels(wxDC& dc, double width, double height);
wxRealPoint PixelsToMm(wxDC& dc);

void SetTextDouble(double value, wxTextCtrl* control);
double GetTextDouble(wxTextCtrl* control);

int FindTwoLetters(const wxString& text);

// Prefix reads used by every file reader: leading blanks, sign, digits; clamped to 32 bits.
int ReadInt(const wxString& text);
// Leading real number, "," and "." both accepted as the decimal separator.
double ReadDouble(const wxString& text);
