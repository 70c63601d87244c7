// An article of the stock, of the basket or of a procedure.
#pragma once

#include "model/data.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

// The types the article dialog offers ("Consommable", "Matériel"); the lists make their column that wide.
wxArrayString ArticleTypeNames();

class CArticle : public CData
{
public:
    CArticle();
    explicit CArticle(const wxString& userName);
    CArticle(const CArticle& other);
    ~CArticle() override;

    CArticle& operator=(const CArticle& other);

    bool IsSameProduct(const CArticle& other) const;
    void CopyProduct(const CArticle& source);

    wxString name = "Nouvel article";
    wxString provider;
    wxString reference;
    double price = 0;
    int count = 0;
    wxString type;
    int threshold = 0;
    wxString location;
    wxString comment;
    double total = 0;
    double quantity = 0;
    wxString unit;
    wxString recipient;
};

WX_DEFINE_ARRAY_PTR(CArticle*, CArticleArray);
