// A PDF file to be read as a template, checked before PoDoFo reads it: PoDoFo trusts a page tree's
// /Count, follows nesting by recursion and loops on some damaged trees, so a damaged template could
// crash or hang the program. qpdf reads the file first (strictly, without repairs), the checks below
// run on what it read, and PoDoFo then reads qpdf's plain rewrite of it (no object streams, a sound
// cross-reference table), so both read the same objects.
#pragma once

#include <cstddef>
#include <string>

// What a template may hold.
const size_t PDF_TEMPLATE_MAX_BYTES = 16 * 1024 * 1024;
const size_t PDF_TEMPLATE_MAX_OBJECTS = 100000;
// Arrays and dictionaries inside each other within one object (a template's artwork needs a few).
const int PDF_TEMPLATE_MAX_NESTING = 32;
// Levels of the page tree.
const int PDF_TEMPLATE_MAX_TREE_DEPTH = 16;
const int PDF_TEMPLATE_MAX_PAGES = 1000;
// The decoded contents of all pages together.
const size_t PDF_TEMPLATE_MAX_CONTENT = 16 * 1024 * 1024;
// A page side in points (the PDF limit: 200 inches).
const double PDF_TEMPLATE_MAX_SIDE = 14400;

// Checks the bytes of a PDF file: read without warning, every object nested at most so deep, a page
// tree without loop or shared node whose every /Count is the number of pages under it, and on each
// page a media box (and art box, when it has one) of a sensible size and contents that decode to a
// sensible size. An encrypted file opens with the password. On success *clean holds the file as PoDoFo
// is to read it (decrypted, the pages' contents as qpdf decoded them) and *pages its page count (1 or
// more); on failure *reason says what is wrong (for the tests, in English).
bool CheckPdfTemplate(const std::string& bytes, const std::string& password, std::string* clean, int* pages,
                      std::string* reason = nullptr);
