// CQZ_Content_S_Block_S_TableCell: emptying a cell whose whole content an edit operation deletes.
#include "QZ_Content_S_Block_S_TableCell.h"

#include "QZ_CSSElementStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_OperationContext.h"

// The first paragraph takes the formatting of its text as its own first, so that the empty
// paragraph left behind still types in it. Without a document there is no cascade to compare with.
void CQZ_Content_S_Block_S_TableCell::ClearForDelete(CQZ_OperationContext& context)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    if (document && GetChildCount() > 0 && GetChildAt(0)->IsParagraph()) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(GetChildAt(0));
        CQZ_CSSPropertyList folded(true);
        paragraph->CollectDeclarations(*document, folded);
        paragraph->GetElementStyle().EditDeclarations().AppendClones(folded);
    }
    EmptyKeepingFormat();
}
