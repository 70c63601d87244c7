#include "platform/busycursor.h"

#include <wx/utils.h>

bool CBusyCursorScope::s_enabled = false;

CBusyCursorScope::CBusyCursorScope() : m_shown(s_enabled)
{
    if (m_shown)
        wxBeginBusyCursor();
}

CBusyCursorScope::~CBusyCursorScope()
{
    if (m_shown)
        wxEndBusyCursor();
}
