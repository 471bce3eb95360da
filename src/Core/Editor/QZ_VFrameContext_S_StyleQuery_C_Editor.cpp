// CQZ_VFrameContext_S_StyleQuery: the direct queries of one style or element, under the document editor's lock.
#include "QZ_VFrameContext_S_StyleQuery.h"

#include <unordered_set>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_DocumentContext.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VThreadLock.h"

namespace {

constexpr const wchar_t* kLockCaller = L"<unknown file>";

// Held for the guard's life when the context's work belongs to a document editor.
void LockDocument(CQZ_VThreadLockGuard& guard, CQZ_DocumentContext* context)
{
    if (CQZ_VEditor_S_Document* editor = context ? CQZ_VEditor_S_Document::FromContext(*context) : nullptr) {
        guard.Bind(editor->GetDocumentLock());
        guard.Lock(kLockCaller);
    }
}

} // namespace

void CQZ_VFrameContext_S_StyleQuery::Query(CQZ_VSelectionProperties& record, CQZ_CSSComputedStyle& style)
{
    CQZ_VThreadLockGuard guard;
    LockDocument(guard, GetDocumentContext());
    record.Reset();
    moTarget = &record;
    CreateDisplayDC();
    MergeElementStyle(style);
    DeleteDisplayDC();
}

void CQZ_VFrameContext_S_StyleQuery::QueryElement(CQZ_VSelectionProperties& record, CQZ_Content* element)
{
    CQZ_VThreadLockGuard guard;
    LockDocument(guard, GetDocumentContext());
    FillFromElement(record, element);
}

void CQZ_VFrameContext_S_StyleQuery::QueryWithList(CQZ_VSelectionProperties& record, CQZ_Content* element,
                                                   const CQZ_CSSPropertyList& list)
{
    CQZ_VThreadLockGuard guard;
    LockDocument(guard, GetDocumentContext());
    FillFromElement(record, element);
    TQZ_ObjectArray<CQZ_CSSComputedStyle> styles(false);
    for (int32_t i = 0; i < record.moStyles.GetSize(); ++i)
        styles.Add(record.moStyles[i]);
    MergeListStyles(record, styles, list);
}

// Query resets the record, so it ends holding the merge of the combined style alone.
void CQZ_VFrameContext_S_StyleQuery::MergeListStyles(CQZ_VSelectionProperties& record,
                                                     const TQZ_ObjectArray<CQZ_CSSComputedStyle>& styles,
                                                     const CQZ_CSSPropertyList& list)
{
    // Each style once, in first-seen order; a set keeps a long document's query from growing with the square of its styles.
    std::unordered_set<const CQZ_CSSComputedStyle*> seen;
    CQZ_CSSComputedStyle combined;
    for (int32_t i = 0; i < styles.GetSize(); ++i)
        if (seen.insert(styles.GetAt(i)).second)
            combined.AddProperties(styles.GetAt(i)->GetProperties());
    combined.AddProperties(list);
    Query(record, combined);
}
