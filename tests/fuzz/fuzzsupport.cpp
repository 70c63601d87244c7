#include "tests/fuzz/fuzzsupport.h"

#include <wx/init.h>

#include <clocale>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "");
    static wxInitializer init;
    if (!init.IsOk())
        std::abort();
    wxLog::EnableLogging(false);
    if (FuzzTargetSetUp)
        FuzzTargetSetUp();
    return 0;
}
