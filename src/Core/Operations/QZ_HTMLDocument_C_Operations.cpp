// CQZ_HTMLDocument: an edit operation's walk over the chapters its selection spans.
#include "QZ_HTMLDocument.h"

#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_OperationContext.h"

void CQZ_HTMLDocument::VisitSelection(CQZ_OperationContext& context)
{
    const CQZ_ContentRange& range = context.GetSelection().GetRange();
    const int32_t first = range.GetFirstTopIndex();
    int32_t last = range.GetLastTopIndex();
    if (first < 0 || first >= GetContentCount())
        return;
    if (last >= GetContentCount())
        last = GetContentCount() - 1;
    for (int32_t i = first; i <= last; ++i)
        GetContentAt(i)->ApplyFormatting(context);
}
