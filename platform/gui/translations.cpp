#include "platform/gui/translations.h"

#include <wx/translation.h>

#include <thread>

namespace
{
std::thread g_loader;
bool g_loaded = false;
}

bool LoadToolkitTranslations()
{
    if (!wxTranslations::Get())
        wxTranslations::Set(new wxTranslations); // owned by the toolkit from here
    return wxTranslations::Get()->AddStdCatalog();
}

void StartToolkitTranslations()
{
    FinishToolkitTranslations();
    g_loader = std::thread([] { g_loaded = LoadToolkitTranslations(); });
}

bool FinishToolkitTranslations()
{
    if (g_loader.joinable())
        g_loader.join();
    return g_loaded;
}
