// Runner of the tests that need no display.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include <clocale>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "");
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    return RUN_ALL_TESTS();
}
