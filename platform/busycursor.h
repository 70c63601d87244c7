// A busy cursor for the length of a scope; does nothing where no display was opened.
#pragma once

class CBusyCursorScope
{
public:
    CBusyCursorScope();
    ~CBusyCursorScope();
    CBusyCursorScope(const CBusyCursorScope&) = delete;
    CBusyCursorScope& operator=(const CBusyCursorScope&) = delete;

    // Set by the application and the GUI test runner once the toolkit has a display.
    static bool s_enabled;

private:
    bool m_shown;
};
