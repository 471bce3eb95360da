// CQZ_Parser, the handlers of tables, their parts and forms.
#include "QZ_Parser.h"

#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"
#include "QZ_ParserInput.h"

// A row holds cells only, as everything that reads rows assumes: whatever else the text put
// in it (a list, a paragraph of a text attribute) goes into a cell of its own.
void CQZ_Parser::WrapStrayChildrenInCells(CQZ_Content* row)
{
    auto* block = static_cast<CQZ_Content_S_Block*>(row);
    for (int32_t i = 0; i < block->GetChildCount(); ++i) {
        CQZ_Content* child = block->GetChildAt(i);
        if (child->IsTableCell())
            continue;
        block->DetachChild(i);
        block->InsertChild(block->AdaptChild(child, 0), i);
    }
}

// A table directly in a table gets a row, one directly in a row a cell; each reads the tag again.
void CQZ_Parser::StartTable(int32_t)
{
    if (mCurrentType == kTypeTable || mCurrentType == kTypeTableRow) {
        const bool inTable = mCurrentType == kTypeTable;
        if (IsPedantic()) {
            ReportHTMLError();
            WriteMessage(inTable ? L"Missing start of table row. Adding an implicit row...\n"
                                 : L"Missing start of table cell. Adding an implicit cell...\n");
        }
        DeleteTag();
        ReadAgainInImplicitBlock(inTable ? kTypeTableRow : kTypeTableCell, inTable ? L"tr" : L"td");
        return;
    }
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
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
