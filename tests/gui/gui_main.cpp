// Runner of the tests that need an X server: the toolkit is started once for all of them.
#include <gtest/gtest.h>

#include "platform/busycursor.h"
#include "platform/gui/gtkstyle.h"
#include "platform/gui/translations.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/uilocale.h>

#include <cstdio>

namespace
{
class CTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// A modal assert box would hang the run: fail the test instead.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assert in " << func.utf8_str() << ": " << cond.utf8_str() << " "
                                          << msg.utf8_str();
}
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxUILocale::UseDefault();
    LoadToolkitTranslations(); // as the program starts
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->SetVendorName("Valdric");
    wxTheApp->SetAppName("Tessaroc");
    wxInitAllImageHandlers();
    InstallGtkStyle();
    wxTheApp->CallOnInit();
    CBusyCursorScope::s_enabled = true;
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
