// CQZ_OperationContext: a new and a nested context, the document they work on, and where removed children go.
#include "QZ_OperationContext.h"

#include "QZ_Content.h"
#include "QZ_DocumentContext.h"

CQZ_OperationContext::CQZ_OperationContext(CQZ_DocumentContext* document) : moDocument(document)
{
    mOutlineSides.SetAll(true);
}

CQZ_OperationContext::CQZ_OperationContext(const CQZ_OperationContext& outer, CQZ_Operation* operation)
    : moDocument(outer.moDocument),
      moOperation(operation),
      mRunFlags(static_cast<uint8_t>(outer.mRunFlags & (kRunPerformsInverse | kRunInBatch))),
      mOutlineSides(outer.mOutlineSides),
      mInnerSides(outer.mInnerSides),
      moRemovedChildren(outer.moRemovedChildren)
{
}

CQZ_HTMLDocument* CQZ_OperationContext::GetDocument() const
{
    return moDocument ? moDocument->GetDocument() : nullptr;
}

bool CQZ_OperationContext::KeepsRemovedChildrenOf(CQZ_Content& parent) const
{
    if (!moRemovedChildren || moRemovedChildren->mParent != &parent || !moWalkSelection)
        return false;
    CQZ_IntArray path;
    parent.GetPath(path);
    const CQZ_ContentRange& range = moWalkSelection->GetRange();
    return range.GetStart().GetSize() == path.GetSize() + 1 && range.GetEnd().GetSize() == path.GetSize() + 1;
}

void CQZ_OperationContext::KeepRemoved(CQZ_Content* child)
{
    moRemovedChildren->mChildren.Add(child);
}
