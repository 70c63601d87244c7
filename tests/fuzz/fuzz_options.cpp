// The options reader on any bytes: it reads what it can, and the options it keeps can be written.
#include "labels/labelformat.h"
#include "shell/options.h"
#include "tests/fuzz/fuzzsupport.h"

#include <wx/utils.h>

namespace
{
wxString g_path;
}

void FuzzTargetSetUp()
{
    wxSetEnv("XDG_CONFIG_HOME", FuzzFolder());
    g_path = COptions().GetFileName(true);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile(g_path, data, size);
    InitLabelFormats();
    COptions options;
    options.Load();
    options.BuildText();
    return 0;
}
