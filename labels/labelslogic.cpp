#include "labels/labelslogic.h"

#include "labels/label.h"
#include "model/productdatabase.h"
#include "model/table.h"
#include "model/utils.h"
#include "platform/programfile.h"

#include <cmath>
#include <unordered_set>

void BuildSearchKeys(CTable& products, wxArrayString& keys, std::vector<int>& rows)
{
    keys.clear();
    rows.clear();
    std::unordered_set<std::wstring> numbersMet;
    const int count = products.GetNumberRows();
    for (int row = 1; row < count; ++row)
    {
        if (products.IsEmptyRow(row))
            continue;
        // A CLP product hides an old-regulation row of the same number.
        if (!numbersMet.insert(products.GetValue(row, PRODUCT_NUMBER).ToStdWstring()).second)
            continue;
        const wxString name = products.GetValue(row, PRODUCT_NAME);
        keys.Add(name);
        rows.push_back(row);
        const int letters = FindTwoLetters(name);
        if (letters > 0)
        {
            keys.Add(name.Mid(letters));
            rows.push_back(row);
        }
        const wxString ec = products.GetValue(row, PRODUCT_EC_NUMBER);
        if (ec.length() == 9)
        {
            keys.Add(ec);
            rows.push_back(row);
        }
    }
}

int FindSearchKey(const wxArrayString& keys, const wxString& text)
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (keys[i].CmpNoCase(text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

wxString NoResultMessage(const wxString& text)
{
    return wxString::Format(wxS("Aucun résultat n'a été trouvé pour \"%s\"."), text);
}

wxString LabelsStatusText(const wxString& formatName, double zoom)
{
    return wxString::Format("Format: %s, Zoom: %d%%", formatName, static_cast<int>(std::lround(zoom * 100)));
}

wxString IncompleteLabelMessage(const wxString& product, const wxString& formatName)
{
    return wxString::Format(wxS("L'étiquette de %s ne tient pas entièrement sur le format %s: choisissez un "
                                "format plus grand."),
                            product, formatName);
}

wxString IncompleteSheetQuestion(const wxArrayString& products, const wxString& formatName)
{
    wxString text;
    for (const wxString& product : products)
        text += IncompleteLabelMessage(product, formatName) + "\n";
    return text + wxS("\nImprimer quand même ?");
}

CCommandState LabelsCommandState(const CLabel& shown, const wxString& formatName, double zoom,
                                 bool shownIsComplete)
{
    CCommandState state;
    state.print = true;
    state.labelFormat = true;
    state.search = true;
    state.customLabel = !shown.name.empty();
    state.safetySheet = !shown.name.empty() && !shown.custom;
    state.status = LabelsStatusText(formatName, zoom);
    if (!shown.name.empty() && !shownIsComplete)
        state.status += "   " + IncompleteLabelMessage(shown.name, formatName);
    return state;
}

wxString SafetySheetPath(const CLabel& label)
{
    return ProgramFile("Base/FDS/" + label.number + ".pdf");
}
