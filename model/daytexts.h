// Texts of last-change dates for the writers of large files.
#pragma once

#include "model/dates.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <unordered_map>

// The last-change dates of many records fall on the same days: each day is formatted once, by the
// writer's own form (the locale's for CSV files, the document's for the document file).
template <wxString (*Format)(const wxDateTime&)>
class CDayTextsOf
{
public:
    const wxString& Get(const wxDateTime& date)
    {
        if (!date.IsValid())
            return m_unset;
        const wxLongLong_t key = date.GetValue().GetValue();
        auto found = m_texts.find(key);
        if (found == m_texts.end())
            found = m_texts.emplace(key, Format(date)).first;
        return found->second;
    }

private:
    std::unordered_map<wxLongLong_t, wxString> m_texts;
    const wxString m_unset = Format(wxDateTime());
};

using CDayTexts = CDayTextsOf<DateToString>;
