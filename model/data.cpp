#include "model/data.h"

#include "model/document.h"

CData::CData()
{
    Touch();
}

CData::~CData() = default;

void CData::Touch()
{
    date = wxDateTime::Today();
    userName = g_document.GetCurrentUserName();
}
