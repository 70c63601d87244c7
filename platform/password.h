// Password verifiers: Argon2id through libsodium, over the password's UTF-8 bytes.
#pragma once

#include <wx/string.h>

// A verifier with a fresh random salt ("$argon2id$..."; one line, no line feed); empty when it
// could not be made.
wxString MakePasswordVerifier(const wxString& password);

// The password line holds a verifier rather than a clear password of an older file.
bool IsPasswordVerifier(const wxString& line);

bool VerifyPassword(const wxString& verifier, const wxString& password);
