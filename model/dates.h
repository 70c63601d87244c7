// Dates as texts: the locale's forms for what the user sees, the French numeric forms for the
// document file, and the comparisons the list sorts use.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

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
