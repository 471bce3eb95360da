// CQZ_NavigationContext: what the caret walker asks of its view, its document and laid-out lines.
#include "QZ_NavigationContext.h"

#include "QZ_VView.h"

CQZ_HTMLDocument* CQZ_NavigationContext::GetDocument() const
{
    return moView ? moView->GetDocument() : nullptr;
}

CQZ_VLine* CQZ_NavigationContext::FindLine(float& xOrigin) const
{
    float y = 0.0f;
    return moView ? moView->FindLine(mPath, xOrigin, y) : nullptr;
}
