// CQZ_Parser, the handlers of tables, their parts and forms.
#include "QZ_Parser.h"

#include "QZ_ContentTypes.h"

void CQZ_Parser::StartTable(int32_t)
{
    StartGenericBlock(kContentTable, false);
}

void CQZ_Parser::EndTable(int32_t)
{
    EndGenericBlock(kContentTable);
}

void CQZ_Parser::StartTr(int32_t)
{
    StartGenericBlock(kContentTableRow, false);
}

void CQZ_Parser::EndTr(int32_t)
{
    EndGenericBlock(kContentTableRow);
}

// TD and TH.
void CQZ_Parser::StartCell(int32_t)
{
    StartGenericBlock(kContentTableCell, false);
}

void CQZ_Parser::EndCell(int32_t)
{
    EndGenericBlock(kContentTableCell);
}

void CQZ_Parser::StartThead(int32_t)
{
    StartGenericBlock(kContentTableHead, false);
}

void CQZ_Parser::EndThead(int32_t)
{
    EndGenericBlock(kContentTableHead);
}

void CQZ_Parser::StartTfoot(int32_t)
{
    StartGenericBlock(kContentTableFoot, false);
}

void CQZ_Parser::EndTfoot(int32_t)
{
    EndGenericBlock(kContentTableFoot);
}

void CQZ_Parser::StartTbody(int32_t)
{
    StartGenericBlock(kContentTableBody, false);
}

void CQZ_Parser::EndTbody(int32_t)
{
    EndGenericBlock(kContentTableBody);
}

void CQZ_Parser::StartForm(int32_t)
{
    StartGenericBlock(kContentForm, false);
}

void CQZ_Parser::EndForm(int32_t)
{
    EndGenericBlock(kContentForm);
}
