#include "model/productdatabase.h"

#include "platform/programfile.h"

#include <wx/filename.h>

CTable g_dangerTable;
CTable g_prudenceTable;
CTable g_pictogramTable;
CTable g_productTable;

namespace
{
struct CColumnMove
{
    int from;
    int to;
};

// Old-regulation file: name, number, EC number, pictograms, risk phrases, safety phrases.
const CColumnMove k_oldRegulationColumns[] = {{0, PRODUCT_NAME},       {1, PRODUCT_NUMBER},
                                              {3, PRODUCT_EC_NUMBER},  {6, PRODUCT_PICTOGRAMS},
                                              {7, PRODUCT_HAZARDS},    {8, PRODUCT_PRECAUTIONS_FIRST}};

struct CTableFile
{
    const char* name;
    CTable* table;
};

wxString InFolder(const wxString& folder, const wxString& name)
{
    return wxFileName(folder, name).GetFullPath();
}

// Reading a file only empties the cells: a table read again keeps its former size.
void Empty(CTable& table)
{
    if (table.GetNumberRows() > 0)
        table.DeleteRows(0, static_cast<size_t>(table.GetNumberRows()));
    if (table.GetNumberCols() > 0)
        table.DeleteCols(0, static_cast<size_t>(table.GetNumberCols()));
}

void AppendOldRegulationProducts(CTable& old)
{
    const int dataRows = old.GetNumberRows() - 1;
    if (dataRows < 1)
        return;
    const int first = g_productTable.GetNumberRows();
    g_productTable.AppendRows(static_cast<size_t>(dataRows));
    for (int r = 1; r <= dataRows; ++r)
    {
        for (const CColumnMove& move : k_oldRegulationColumns)
        {
            const wxString value = old.GetValue(r, move.from);
            if (!value.empty())
                g_productTable.SetValueGrow(first + r - 1, move.to, value);
        }
    }
}
}

wxString ProductTablesFolder()
{
    return ProgramFile(wxString("Base") + wxFILE_SEP_PATH + "Tables");
}

wxString PictogramFolder()
{
    return ProgramFile(wxString("Base") + wxFILE_SEP_PATH + "Pictogrammes");
}

bool LoadProductTables(const wxString& folder)
{
    const CTableFile files[] = {{"Danger.csv", &g_dangerTable},
                                {"Prudence.csv", &g_prudenceTable},
                                {"Pictogrammes.csv", &g_pictogramTable},
                                {"Produits CLP.csv", &g_productTable}};
    for (const CTableFile& file : files)
        Empty(*file.table);
    for (const CTableFile& file : files)
    {
        if (!file.table->LoadCSV(InFolder(folder, file.name)))
            return false;
    }
    CTable old;
    if (old.LoadCSV(InFolder(folder, wxS("Produits ancien réglement.csv"))))
        AppendOldRegulationProducts(old);
    return true;
}

wxString PictogramFileName(const wxString& cell)
{
    const size_t slash = cell.find_last_of(wxS("/\\"));
    return slash == wxString::npos ? cell : cell.substr(slash + 1);
}
