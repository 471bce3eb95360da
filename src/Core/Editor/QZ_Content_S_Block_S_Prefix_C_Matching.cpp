// CQZ_Content_S_Block_S_Prefix: the prefix's children parsed from its template's format text.
#include "QZ_Content_S_Block_S_Prefix.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_ContentNotification.h"
#include "QZ_DocumentContext.h"
#include "QZ_FormatMatching.h"
#include "QZ_Variable.h"
#include "QZ_VFrameContext.h"
#include "QZ_VParsedFormats.h"

// The layout's "block-index" is the number this item's format shows; no empty paragraph is added.
// The first item of a format in a walk parses it without variables; later ones copy what it made,
// and each then shows its own values.
void CQZ_Content_S_Block_S_Prefix::MatchPrefix(CQZ_VFrameContext& context)
{
    const CQZ_String format = GetComputedStyleFor(context).GetBox().GetFormat();
    if (format.IsEmpty())
        return;
    CQZ_VariableTable* variables = context.GetVariables();
    if (variables)
        variables->Define(GetBlockIndex(), kQZ_BlockIndexVariable);
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    const CQZ_String base = documentContext ? documentContext->GetBaseURL().GetText() : CQZ_String();
    CQZ_VParsedFormats& parsed = context.GetParsedFormats();
    if (const TQZ_ObjectArray<CQZ_Content>* kept = parsed.Find(format, base)) {
        for (int32_t i = 0; i < kept->GetSize(); ++i)
            AppendChild(kept->GetAt(i)->Clone());
        RenumberChildren();
    } else {
        const int32_t first = GetChildCount();
        QZ_ParseFormatInto(*this, format, documentContext, nullptr);
        parsed.Keep(format, base, *this, first);
    }
    CQZ_ContentNotification notification(CQZ_ContentNotification::kUpdateVariables);
    notification.SetDocumentContext(documentContext);
    notification.SetVariableTable(variables);
    Notify(notification);
}
