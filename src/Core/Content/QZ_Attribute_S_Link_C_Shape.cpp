// CQZ_Attribute_S_Link: the clickable shape of a link in the older figure model, read from its "shape".
#include "QZ_Attribute_S_Link.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"
#include "QZ_ShapeParser.h"

// Read once: a shape that does not parse is reported once, not at every repaint.
CQZ_ImageMapShape* CQZ_Attribute_S_Link::GetImageMap(CQZ_DocumentContext* context)
{
    if (const SRare* rare = FindRare(); rare && rare->mImageMapRead)
        return rare->mImageMap;
    if (!HasTag())
        return nullptr;
    const wchar_t* shape = GetTagObject()->GetAttributeText(L"shape");
    if (!shape || !*shape)
        return nullptr;
    SRare& rare = Rare();
    rare.mImageMapRead = true;
    CQZ_ShapeParser parser;
    parser.SetLineOffset(GetTagObject()->GetSourceLine());
    parser.SetMessageOwner(context ? context->GetThread() : nullptr);
    rare.mImageMap = parser.Parse(shape);
    return rare.mImageMap;
}
