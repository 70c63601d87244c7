#include "platform/gui/translations.h"

#include <wx/translation.h>

bool LoadToolkitTranslations()
{
    if (!wxTranslations::Get())
        wxTranslations::Set(new wxTranslations); // owned by the toolkit from here
    return wxTranslations::Get()->AddStdCatalog();
}
