#include "model/manip.h"

CManip::CManip() = default;

CManip::CManip(const wxString& userName) : CData(userName) {}

CManip::~CManip()
{
    WX_CLEAR_ARRAY(articles);
}

void CManip::Clear()
{
    WX_CLEAR_ARRAY(articles);
    files.Clear();
}

void CManip::CopyTo(CManip& target) const
{
    if (&target == this)
        return;
    target.Clear();
    target.name = name;
    target.level = level;
    target.recipe = recipe;
    target.files = files;
    target.date = date;
    target.userName = userName;
    for (const CArticle* article : articles)
        target.articles.Add(new CArticle(*article));
}
