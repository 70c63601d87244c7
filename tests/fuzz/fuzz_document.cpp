// The document reader on any bytes: a file it takes is saved, loaded again and saved again to
// the same bytes.
#include "model/document.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString input = FuzzInputFile("in.tqx", data, size);
    const wxString first = FuzzFile("first.tqx");
    const wxString second = FuzzFile("second.tqx");

    CDocument doc;
    if (!doc.Load(input))
        return 0;
    FUZZ_CHECK(doc.Save(first));
    CDocument again;
    FUZZ_CHECK(again.Load(first));
    FUZZ_CHECK(again.Save(second));
    FUZZ_CHECK(ReadFuzzFile(first) == ReadFuzzFile(second));
    return 0;
}
