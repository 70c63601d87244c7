// Where the order form puts its texts, in millimetres from the top-left corner of an A4 page: the two
// forms of the template (the maker's and the other providers'), their rows and their character boxes.
// The writer draws at these places and the template's generator draws the boxes there.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

// A text box: top-left corner and size.
struct COrderTextBox
{
    double x;
    double y;
    double width;
    double height;
};

// A run of character boxes: the first box's top-left corner and the number of boxes.
struct COrderBoxes
{
    double x;
    double y;
    int count;
};

// A character box and the pitch of a run of them.
const double ORDER_BOX_WIDTH = 3.7;
const double ORDER_BOX_HEIGHT = 5.7;
const double ORDER_BOX_PITCH = 4;
// The decimal boxes of an amount stand this far after its integer boxes.
const double ORDER_DECIMAL_GAP = 2;

const double ORDER_ROW_HEIGHT = 7.02;
// The character boxes of a row stand this far below the row's top.
const double ORDER_ROW_BOX_OFFSET = 0.6;

// DrawBoxedText: the text fills its boxes from the right.
const int ORDER_FILL_RIGHT = 0x200;

// The places that both forms share.
const COrderTextBox ORDER_PROVIDER_NAME = {5, 5, 71, 19.8};
const COrderTextBox ORDER_SCHOOL_ADDRESS = {79.2, 38.9, 61.2, 20.2};
const COrderTextBox ORDER_BILLING_ADDRESS = {79.2, 80.9, 61.2, 20.2};
const COrderTextBox ORDER_DATE = {147.9, 34.7, 39.8, 4.8};
// Row columns: the x and width of a text box, or the x and count of boxes; their y is the row's.
const COrderTextBox ORDER_ARTICLE_NAME = {13.1, 0, 80.9, ORDER_ROW_HEIGHT};
const COrderBoxes ORDER_QUANTITY = {131.1, 0, 3};
const COrderBoxes ORDER_UNIT_PRICE = {146.1, 0, 6};
const COrderBoxes ORDER_AMOUNT = {175.1, 0, 7};

struct COrderFormLayout
{
    // Page of the template, from 1.
    int templatePage;
    int rowsPerPage;
    double firstRowTop;
    // The provider's address block, in the frame of the provider's details.
    COrderTextBox providerAddress;
    // The reference in boxes (x and count; y is the row's), else in a right-aligned text box.
    bool boxedReference;
    COrderBoxes referenceBoxes;
    COrderTextBox referenceBox;
    // The customer code in boxes, else in a right-aligned text box.
    bool boxedCustomerCode;
    COrderBoxes customerCodeBoxes;
    COrderTextBox customerCodeBox;
    COrderBoxes schoolNumber;
    COrderBoxes total;
};

// The maker's form for its own provider name (any case), the other form for every other name.
bool IsMakerProvider(const wxString& providerName);
const COrderFormLayout& GetOrderFormLayout(bool maker);

// Top of a row of a page.
double GetOrderRowTop(const COrderFormLayout& layout, int row);

// One character of a boxed text and the box it is centred in.
struct CBoxedChar
{
    wxUniChar c;
    double x;
    double width;
};

// Character i in box i from the left, or the last character in the last box with fillRight. A text
// longer than the boxes is spread evenly over the run instead, each character in an equal share of it,
// so that nothing stands beside the run, over the next field.
std::vector<CBoxedChar> PlaceBoxedText(int boxCount, const wxString& text, bool fillRight, double x);
// The font size at which every character of the text fits its box of PlaceBoxedText (less a little
// space), at most `size`; charWidth gives a character's width at 1 pt.
double FitBoxedTextSize(int boxCount, const wxString& text, double size,
                        const std::function<double(wxUniChar)>& charWidth);

// An amount as the boxes show it: the text of "%.2f" (the locale's separator whatever it is) without its
// separator, the integer part and the two decimals.
void SplitAmount(double amount, wxString& integerPart, wxString& decimals);
// Left edge of the first decimal box of an amount of boxCount boxes.
double GetDecimalBoxesX(int boxCount, double x);
