// CQZ_Parser, the handlers of tables, their parts and forms.
#include "QZ_Parser.h"

#include "QZ_ContentTypes.h"

void CQZ_Parser::StartTable(int32_t)
{
    StartGenericBlock(kTypeTable, false);
}

void CQZ_Parser::EndTable(int32_t)
{
    EndGenericBlock(kTypeTable);
}

void CQZ_Parser::StartTr(int32_t)
{
    StartGenericBlock(kTypeTableRow, false);
}

void CQZ_Parser::EndTr(int32_t)
{
    EndGenericBlock(kTypeTableRow);
}

// TD and TH.
void CQZ_Parser::StartCell(int32_t)
{
    StartGenericBlock(kTypeTableCell, false);
}

void CQZ_Parser::EndCell(int32_t)
{
    EndGenericBlock(kTypeTableCell);
}

void CQZ_Parser::StartThead(int32_t)
{
    StartGenericBlock(kTypeTableHead, false);
}

void CQZ_Parser::EndThead(int32_t)
{
    EndGenericBlock(kTypeTableHead);
}

void CQZ_Parser::StartTfoot(int32_t)
{
    StartGenericBlock(kTypeTableFooter, false);
}

void CQZ_Parser::EndTfoot(int32_t)
{
    EndGenericBlock(kTypeTableFooter);
}

void CQZ_Parser::StartTbody(int32_t)
{
    StartGenericBlock(kTypeTableBody, false);
}

void CQZ_Parser::EndTbody(int32_t)
{
    EndGenericBlock(kTypeTableBody);
}

void CQZ_Parser::StartForm(int32_t)
{
    StartGenericBlock(kTypeForm, false);
}

void CQZ_Parser::EndForm(int32_t)
{
    EndGenericBlock(kTypeForm);
}
