// A laboratory procedure with the articles it owns.
#pragma once

#include "model/article.h"
#include "model/data.h"

#include <wx/arrstr.h>

class CManip : public CData
{
public:
    CManip();
    explicit CManip(const wxString& userName);
    CManip(const CManip&) = delete;
    CManip& operator=(const CManip&) = delete;
    ~CManip() override;

    void Clear();
    void CopyTo(CManip& target) const;

    wxString name = "Nouvelle manipulation";
    wxString level;
    CArticleArray articles;
    wxString recipe;
    wxArrayString files;
};

WX_DEFINE_ARRAY_PTR(CManip*, CManipArray);
