#include "platform/password.h"

#include <sodium.h>

#include <cstring>

namespace
{
bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}
}

wxString MakePasswordVerifier(const wxString& password)
{
    if (!SodiumReady())
        return wxString();
    const wxScopedCharBuffer utf8 = password.utf8_str();
    char verifier[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(verifier, utf8.data(), utf8.length(), crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0)
        return wxString();
    const wxString result = wxString::FromAscii(verifier);
    sodium_memzero(verifier, sizeof verifier);
    return result;
}

bool IsPasswordVerifier(const wxString& line)
{
    return line.StartsWith("$argon2id$");
}

bool VerifyPassword(const wxString& verifier, const wxString& password)
{
    if (!IsPasswordVerifier(verifier) || !SodiumReady())
        return false;
    const wxScopedCharBuffer stored = verifier.utf8_str();
    // The library reads a verifier of at most this many bytes, terminating zero included.
    if (stored.length() >= crypto_pwhash_argon2id_STRBYTES)
        return false;
    char buffer[crypto_pwhash_argon2id_STRBYTES] = {};
    std::memcpy(buffer, stored.data(), stored.length());
    const wxScopedCharBuffer utf8 = password.utf8_str();
    return crypto_pwhash_argon2id_str_verify(buffer, utf8.data(), utf8.length()) == 0;
}
