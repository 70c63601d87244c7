// The user block of the document file: an account's text as UTF-16 code units in hexadecimal,
// four digits each, followed by four digits of checksum (the sum of the units modulo 65536).
#pragma once

#include <wx/string.h>

struct CUser;

wxString EncodeUserText(const wxString& text);
// The text back; empty when the length is not a multiple of four or the checksum differs.
// Groups that are not hexadecimal numbers are skipped, and so is a checksum that is not one.
wxString DecodeUserText(const wxString& block);

// The five lines name, password line, level, built-in (1 or 0), colour. The password line is
// written as it stands: the caller makes sure it holds a verifier.
wxString EncodeUserBlock(const CUser& user);
// Fills the account from a block; missing lines keep the account's values, so a block that does
// not decode leaves a new account as it was built.
void DecodeUserBlock(const wxString& block, CUser& user);
