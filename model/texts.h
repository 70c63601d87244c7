// Small text helpers shared by every layer.
#pragma once

#include <wx/string.h>

wxString XmlEscape(const wxString& text);

// The system's text for an error code, as a sentence: first letter upper case, the rest lower.
wxString SystemErrorText(unsigned long code);

int FindTwoLetters(const wxString& text);
