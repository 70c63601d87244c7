// Draws the order-form template "bon de commande 2.pdf": page 1 the maker's own form, page 2 the form for
// every other provider; the writer fills in the provider's details on both. Boxes and fields stand where the order form writes
// (stock/orderformlayout.h), so that the two cannot drift apart.
// Run from the build folder: bin/make_order_template "../data/bon de commande 2.pdf"
#include "platform/pdfdocument.h"
#include "stock/orderformlayout.h"

#include <wx/init.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
// Palette: the program's navy for headings, greys for the rules, a pale band behind the column heads.
const unsigned char k_navy[] = {23, 50, 79};
const unsigned char k_rule[] = {120, 132, 146};
const unsigned char k_band[] = {226, 233, 241};
const unsigned char k_grey[] = {110, 120, 130};
const wxChar* const k_font = wxS("Arial");

// Left and right ends of the table of rows, and the rules between its columns.
const double k_tableLeft = 11.6;
const double k_tableRight = 206.3;
const double k_columnRules[] = {95.0, 129.6, 144.4, 173.45};
const double k_headHeight = 8.5;

void Colour(CPdfDocument& pdf, const unsigned char* rgb)
{
    pdf.SetTextColour(rgb[0], rgb[1], rgb[2]);
}

void Text(CPdfDocument& pdf, double x, double y, double width, double height, const wxString& text, int align,
          int verticalAlign = PDF_VALIGN_MIDDLE)
{
    pdf.SetXY(x, y);
    pdf.TextBox(width, height, text, align, verticalAlign);
}

void Heading(CPdfDocument& pdf, double x, double y, double width, double height, const wxString& text,
             int align = PDF_ALIGN_LEFT)
{
    Colour(pdf, k_navy);
    pdf.SetFont(k_font, PDF_FONT_BOLD, 7.5);
    Text(pdf, x, y, width, height, text, align);
}

// A run of character boxes.
void Boxes(CPdfDocument& pdf, double x, double y, int count)
{
    for (int i = 0; i < count; ++i)
        pdf.Rect(x + ORDER_BOX_PITCH * i, y, ORDER_BOX_WIDTH, ORDER_BOX_HEIGHT, PDF_RECT_STROKE);
}

// The boxes of an amount: integer boxes, the decimal comma, two decimal boxes.
void AmountBoxes(CPdfDocument& pdf, double x, double y, int count)
{
    Boxes(pdf, x, y, count - 2);
    const double decimals = GetDecimalBoxesX(count, x);
    Boxes(pdf, decimals, y, 2);
    Colour(pdf, k_grey);
    pdf.SetFont(k_font, PDF_FONT_BOLD, 9);
    const double comma = x + ORDER_BOX_PITCH * (count - 2) - 0.3;
    Text(pdf, comma, y, decimals - comma, ORDER_BOX_HEIGHT, ",", PDF_ALIGN_CENTRE, PDF_VALIGN_BOTTOM);
}

void FramedBox(CPdfDocument& pdf, const COrderTextBox& box, double margin)
{
    pdf.Rect(box.x - margin, box.y - margin / 2, box.width + 2 * margin, box.height + margin, PDF_RECT_STROKE);
}

void DrawHeader(CPdfDocument& pdf, const COrderFormLayout& form)
{
    pdf.SetDrawColour(k_rule[0], k_rule[1], k_rule[2]);
    pdf.SetLineWidth(0.2);

    Colour(pdf, k_navy);
    pdf.SetFont(k_font, PDF_FONT_BOLD, 18);
    Text(pdf, 100, 8, 105.3, 10, "BON DE COMMANDE", PDF_ALIGN_RIGHT);

    // Date, delivery and billing addresses.
    Heading(pdf, 126, ORDER_DATE.y, ORDER_DATE.x - 127.5, ORDER_DATE.height, "Date :", PDF_ALIGN_RIGHT);
    pdf.Line(ORDER_DATE.x, ORDER_DATE.y + ORDER_DATE.height + 0.3, ORDER_DATE.x + ORDER_DATE.width,
             ORDER_DATE.y + ORDER_DATE.height + 0.3);
    Heading(pdf, ORDER_SCHOOL_ADDRESS.x - 1, ORDER_SCHOOL_ADDRESS.y - 5, 46, 4, "Adresse de livraison");
    FramedBox(pdf, ORDER_SCHOOL_ADDRESS, 1);
    Heading(pdf, ORDER_BILLING_ADDRESS.x - 1, ORDER_BILLING_ADDRESS.y - 5, 62, 4,
            wxS("Adresse de facturation (si différente)"));
    FramedBox(pdf, ORDER_BILLING_ADDRESS, 1);

    // The frame in which the writer puts the provider's name and details, the maker's as any other's.
    pdf.Rect(3.5, 3.5, 73.2, form.providerAddress.y + form.providerAddress.height + 1 - 3.5, PDF_RECT_STROKE);

    // Customer code and national school number.
    const double codeY = form.boxedCustomerCode ? form.customerCodeBoxes.y : form.customerCodeBox.y;
    Heading(pdf, form.providerAddress.x, codeY, 32, ORDER_BOX_HEIGHT, wxS("N° client :"));
    if (form.boxedCustomerCode)
        Boxes(pdf, form.customerCodeBoxes.x, form.customerCodeBoxes.y, form.customerCodeBoxes.count);
    else
        FramedBox(pdf, form.customerCodeBox, 0.5);
    Heading(pdf, form.providerAddress.x, form.schoolNumber.y - 1.2, form.schoolNumber.x - form.providerAddress.x - 1,
            ORDER_BOX_HEIGHT + 2.4, wxS("N° Éducation\nnationale :"));
    Boxes(pdf, form.schoolNumber.x, form.schoolNumber.y, form.schoolNumber.count);
}

void DrawTable(CPdfDocument& pdf, const COrderFormLayout& form)
{
    const double top = form.firstRowTop - k_headHeight;
    const double bottom = GetOrderRowTop(form, form.rowsPerPage);
    pdf.SetFillColour(k_band[0], k_band[1], k_band[2]);
    pdf.Rect(k_tableLeft, top, k_tableRight - k_tableLeft, k_headHeight, PDF_RECT_FILL);

    const struct
    {
        double left;
        double right;
        const wxChar* text;
    } heads[] = {
        {k_tableLeft, k_columnRules[0], wxS("Désignation")},
        {k_columnRules[0], k_columnRules[1], wxS("Référence")},
        {k_columnRules[1], k_columnRules[2], wxS("Qté")},
        {k_columnRules[2], k_columnRules[3], wxS("Prix unitaire €")},
        {k_columnRules[3], k_tableRight, wxS("Montant €")},
    };
    for (const auto& head : heads)
        Heading(pdf, head.left, top, head.right - head.left, k_headHeight, head.text, PDF_ALIGN_CENTRE);

    pdf.SetLineWidth(0.15);
    for (int row = 1; row < form.rowsPerPage; ++row)
        pdf.Line(k_tableLeft, GetOrderRowTop(form, row), k_tableRight, GetOrderRowTop(form, row));
    for (double x : k_columnRules)
        pdf.Line(x, top, x, bottom);
    pdf.SetLineWidth(0.3);
    pdf.Rect(k_tableLeft, top, k_tableRight - k_tableLeft, bottom - top, PDF_RECT_STROKE);
    pdf.Line(k_tableLeft, form.firstRowTop, k_tableRight, form.firstRowTop);

    pdf.SetLineWidth(0.15);
    for (int row = 0; row < form.rowsPerPage; ++row)
    {
        const double y = GetOrderRowTop(form, row) + ORDER_ROW_BOX_OFFSET;
        if (form.boxedReference)
            Boxes(pdf, form.referenceBoxes.x, y, form.referenceBoxes.count);
        Boxes(pdf, ORDER_QUANTITY.x, y, ORDER_QUANTITY.count);
        AmountBoxes(pdf, ORDER_UNIT_PRICE.x, y, ORDER_UNIT_PRICE.count);
        AmountBoxes(pdf, ORDER_AMOUNT.x, y, ORDER_AMOUNT.count);
    }

    // The provider's total, and room for the school's stamp and signature.
    pdf.SetLineWidth(0.2);
    Heading(pdf, form.total.x - 41, form.total.y, 39, ORDER_BOX_HEIGHT, wxS("Total €"), PDF_ALIGN_RIGHT);
    AmountBoxes(pdf, form.total.x, form.total.y, form.total.count);
    const double stampTop = bottom + 5;
    pdf.Rect(13.1, stampTop, 80.9, 287 - stampTop, PDF_RECT_STROKE);
    Colour(pdf, k_grey);
    pdf.SetFont(k_font, PDF_FONT_REGULAR, 7.5);
    Text(pdf, 14.6, stampTop + 0.5, 78, 4, wxS("Cachet et signature de l'établissement"), PDF_ALIGN_LEFT);
}

void DrawForm(CPdfDocument& pdf, bool maker)
{
    const COrderFormLayout& form = GetOrderFormLayout(maker);
    pdf.AddPage();
    DrawHeader(pdf, form);
    DrawTable(pdf, form);
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    CPdfDocument pdf;
    pdf.SetTitle(wxS("Modèle de bon de commande"));
    pdf.SetCreator("Tessaroc");
    DrawForm(pdf, true);
    DrawForm(pdf, false);
    int error = 0;
    if (!pdf.SaveAsFile(wxString::FromUTF8(argv[1]), &error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(error));
        return 1;
    }
    return 0;
}
