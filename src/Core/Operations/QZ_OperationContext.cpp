// CQZ_OperationContext: a new and a nested context, and the document they work on.
#include "QZ_OperationContext.h"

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
      mInnerSides(outer.mInnerSides)
{
}

CQZ_HTMLDocument* CQZ_OperationContext::GetDocument() const
{
    return moDocument ? moDocument->GetDocument() : nullptr;
}
