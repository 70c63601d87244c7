// Side panel of the stock and basket pages: the values of the one selected article.
#pragma once

#include "ui/gradientpanel.h"

class CArticle;
class CMyStaticText;

enum EArticlePanelLayout
{
    ARTICLE_PANEL_STOCK,
    ARTICLE_PANEL_BASKET
};

// The panel's value texts, in order.
enum EArticlePanelValue
{
    PANEL_VALUE_NAME,
    PANEL_VALUE_COUNT,
    PANEL_VALUE_THRESHOLD,
    PANEL_VALUE_PROVIDER,
    PANEL_VALUE_REFERENCE,
    PANEL_VALUE_PRICE,
    PANEL_VALUE_TOTAL,
    PANEL_VALUE_TYPE,
    PANEL_VALUE_LOCATION,
    PANEL_VALUE_COMMENT,
    PANEL_VALUE_DATE,
    PANEL_VALUE_USER,
    PANEL_VALUE_COUNT_OF_VALUES
};

class CArticlePanel : public CGradientPanel
{
public:
    CArticlePanel(wxWindow* parent, int layout);

    // Shows the article's values, or empties every text without one.
    void ShowArticle(const CArticle* article);
    // A value text of the layout, or null.
    CMyStaticText* GetValueText(int value) const;

protected:
    void CreateControls(int layout);

private:
    CMyStaticText* values[PANEL_VALUE_COUNT_OF_VALUES] = {};
};
