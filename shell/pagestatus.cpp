#include "shell/pagestatus.h"

#include "shell/mainframe.h"

wxString CountStatus(int count, const wxString& singular, const wxString& plural)
{
    return wxString::Format("%d %s.", count, count == 1 ? singular : plural);
}

void ReportCommandState(const CCommandState& state)
{
    if (g_mainFrame)
        g_mainFrame->UpdateCommands(state);
}
