#include "stock/orderformlayout.h"

#include "model/numbers.h"

#include <algorithm>

namespace
{
const wxChar* const k_makerName = wxS("Valdric");

// The two forms side by side: a change of the template's artwork is a change of one line here.
const COrderFormLayout k_makerForm = {
    1,                        // template page
    16,                       // rows per page
    131.9,                    // top of the first row
    {15.4, 24.8, 60.6, 30.3}, // address block, above the customer code
    true, {96.1, 0, 8},       // reference: 8 boxes
    {0, 0, 0, 0},
    true, {50.2, 56.6, 6},    // customer code: 6 boxes
    {0, 0, 0, 0},
    {42.1, 67, 8},            // national school number
    {171.1, 251.9, 8},        // provider total
};

const COrderFormLayout k_otherForm = {
    2,
    20,
    124.5,
    {15.4, 24.8, 60.6, 33.1},
    false, {0, 0, 0},
    {95.9, 0, 32.2, ORDER_ROW_HEIGHT}, // reference: one text box
    false, {0, 0, 0},
    {50.2, 69.5, 23.2, 5.7},           // customer code: one text box
    {42.1, 79.8, 8},
    {171.5, 269.5, 8},
};
}

bool IsMakerProvider(const wxString& providerName)
{
    return providerName.CmpNoCase(k_makerName) == 0;
}

const COrderFormLayout& GetOrderFormLayout(bool maker)
{
    return maker ? k_makerForm : k_otherForm;
}

double GetOrderRowTop(const COrderFormLayout& layout, int row)
{
    return layout.firstRowTop + row * ORDER_ROW_HEIGHT;
}

std::vector<CBoxedChar> PlaceBoxedText(int boxCount, const wxString& text, bool fillRight, double x)
{
    std::vector<CBoxedChar> placed;
    placed.reserve(text.length());
    const int length = static_cast<int>(text.length());
    if (length > boxCount && boxCount > 0)
    {
        const double share = (ORDER_BOX_PITCH * (boxCount - 1) + ORDER_BOX_WIDTH) / length;
        int i = 0;
        for (wxUniChar c : text)
            placed.push_back(CBoxedChar{c, x + share * i++, share});
        return placed;
    }
    int box = fillRight ? boxCount - length : 0;
    for (wxUniChar c : text)
    {
        placed.push_back(CBoxedChar{c, x + ORDER_BOX_PITCH * box, ORDER_BOX_WIDTH});
        ++box;
    }
    return placed;
}

double FitBoxedTextSize(int boxCount, const wxString& text, double size,
                        const std::function<double(wxUniChar)>& charWidth)
{
    // A character never touches its neighbour's.
    const double k_space = 0.3;
    double fitted = size;
    for (const CBoxedChar& placed : PlaceBoxedText(boxCount, text, false, 0))
    {
        const double width = charWidth(placed.c);
        if (width > 0)
            fitted = std::min(fitted, (placed.width - k_space) / width);
    }
    return fitted;
}

void SplitAmount(double amount, wxString& integerPart, wxString& decimals)
{
    const wxString text = PriceToString(false, amount);
    const size_t length = text.length();
    integerPart = length >= 3 ? text.Left(length - 3) : wxString();
    decimals = text.Right(2);
}

double GetDecimalBoxesX(int boxCount, double x)
{
    return x + ORDER_BOX_PITCH * (boxCount - 2) + ORDER_DECIMAL_GAP;
}
