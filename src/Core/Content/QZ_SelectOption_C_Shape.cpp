// CQZ_SelectOption: the option's shape, parsed with the document's thread as the owner of its messages.
#include "QZ_SelectOption.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"
#include "QZ_ShapeParser.h"

CQZ_ImageMapShape* CQZ_SelectOption::GetShape(CQZ_DocumentContext* context)
{
    if (mShape || !HasShape())
        return mShape;
    CQZ_ShapeParser parser;
    parser.SetMessageOwner(context ? context->GetThread() : nullptr);
    parser.SetLineOffset(mTag->GetSourceLine());
    mShape = parser.Parse(mTag->GetAttributeText(kShapeAttribute));
    return mShape;
}
