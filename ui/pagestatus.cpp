#include "ui/pagestatus.h"

#include "ui/pagehost.h"

wxString CountStatus(int count, const wxString& singular, const wxString& plural)
{
    return wxString::Format("%d %s.", count, count == 1 ? singular : plural);
}

void ReportCommandState(const wxWindow* page, const CCommandState& state)
{
    if (g_pageHost)
        g_pageHost->ReportPageState(page, state);
}
