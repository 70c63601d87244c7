#include "model/article.h"

#include "model/numbers.h"

CArticle::CArticle() = default;

CArticle::CArticle(const wxString& userName) : CData(userName) {}

CArticle::CArticle(const CArticle& other) = default;

CArticle::~CArticle() = default;

// Every field, the date and author of the last change and the total included.
CArticle& CArticle::operator=(const CArticle& other) = default;

bool CArticle::IsSameProduct(const CArticle& other) const
{
    return name.CmpNoCase(other.name) == 0 && provider.CmpNoCase(other.provider) == 0 &&
           reference.CmpNoCase(other.reference) == 0 && CompareDoubles(price, other.price) == 0;
}

void CArticle::CopyProduct(const CArticle& source)
{
    name = source.name;
    provider = source.provider;
    reference = source.reference;
    price = source.price;
}

wxArrayString ArticleTypeNames()
{
    wxArrayString names;
    names.Add("Consommable");
    names.Add(wxS("Matériel"));
    return names;
}
