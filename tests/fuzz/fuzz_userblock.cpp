// The user-block codec on any text: what a block decodes to encodes and decodes back the same.
#include "model/document.h"
#include "model/userblock.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The block is element text of the document: valid UTF-8 as such, other bytes one character each.
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString block = wxString::FromUTF8(bytes, size);
    if (block.empty() && size > 0)
        block = wxString(bytes, wxConvISO8859_1, size);

    const wxString text = DecodeUserText(block);
    FUZZ_CHECK(DecodeUserText(EncodeUserText(text)) == text);

    CUser user;
    DecodeUserBlock(block, user);
    CUser again;
    DecodeUserBlock(EncodeUserBlock(user), again);
    FUZZ_CHECK(again.name == user.name);
    FUZZ_CHECK(again.password == user.password);
    FUZZ_CHECK(again.level == user.level);
    FUZZ_CHECK(again.builtIn == user.builtIn);
    FUZZ_CHECK(again.colour == user.colour);
    return 0;
}
