#include "model/names.h"

namespace
{
bool IsStorableNameChar(unsigned c)
{
    if (c < 0x20)
        return false; // controls, line feed and carriage return included
    if (c == 0x85 || c == 0x2028 || c == 0x2029)
        return false; // the other line breaks
    if (c >= 0xD800 && c <= 0xDFFF)
        return false; // a surrogate alone is no character
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}
}

ENameCheck CheckRecordName(const wxString& name)
{
    if (name.empty())
        return NAME_EMPTY;
    for (const wxUniChar c : name)
    {
        if (!IsStorableNameChar(c.GetValue()))
            return NAME_UNSTORABLE;
    }
    return NAME_OK;
}
