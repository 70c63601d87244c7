#include "stock/orderformlayout.h"

#include "model/utils.h"

namespace
{
const wxChar* const k_makerName = wxS("Valdric");

// The two forms side by side: a change of the template's artwork is a change of one line here.
const COrderFormLayout k_makerForm = {
    1,                        // template page
    16,                       // rows per page
    131.9,                    // top of the first row
    false,                    // provider name and address printed on the form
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
    true,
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
    int box = fillRight ? boxCount - length : 0;
    for (wxUniChar c : text)
    {
        placed.push_back(CBoxedChar{c, x + ORDER_BOX_PITCH * box});
        ++box;
    }
    return placed;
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
