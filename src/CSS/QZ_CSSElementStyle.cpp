// CQZ_CSSElementStyle: copying, the element's selector, its declarations as a style attribute.
#include "QZ_CSSElementStyle.h"

#include "QZ_CSSProperty.h"
#include "QZ_ExportContext.h"

CQZ_CSSElementStyle::CQZ_CSSElementStyle() : mDeclarations(true), mPath(CQZ_CSSSelector::kSharesSteps)
{
}

CQZ_CSSElementStyle::CQZ_CSSElementStyle(const CQZ_CSSElementStyle& other)
    : mDeclarations(other.mDeclarations), mSimpleSelector(other.mSimpleSelector), mPath(CQZ_CSSSelector::kSharesSteps)
{
}

CQZ_CSSElementStyle& CQZ_CSSElementStyle::operator=(const CQZ_CSSElementStyle& other)
{
    if (this == &other)
        return *this;
    mDeclarations = other.mDeclarations;
    mSimpleSelector = other.mSimpleSelector;
    mPathStale = true;
    mComputedStale = true;
    return *this;
}

CQZ_CSSElementStyle::~CQZ_CSSElementStyle() = default;

void CQZ_CSSElementStyle::AddProperty(CQZ_CSSProperty* property)
{
    property->SetOrigin(QZ_CSS_ORIGIN_ELEMENT);
    mDeclarations.AddProperty(property);
    mComputedStale = true;
}

void CQZ_CSSElementStyle::ExportStyleAttribute(CQZ_ExportContext& context, const wchar_t* name)
{
    if (mDeclarations.GetSize() == 0)
        return;
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    if (name) {
        context.Write(L" ");
        context.Write(name);
        context.Write(L" =\"");
    } else {
        context.Write(L" style=\"");
    }
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i) {
        if (i > 0)
            context.Write(L" ");
        mDeclarations.GetProperty(i)->ExportDeclaration(context, true);
    }
    context.Write(L"\"");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_CSSElementStyle::ExportICFBegin(CQZ_ICFWriter& writer, int32_t passMask)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i) {
        CQZ_CSSProperty* declaration = mDeclarations.GetProperty(i);
        if (declaration->GetICFPass() & passMask)
            declaration->ExportICFBegin(writer);
    }
}

void CQZ_CSSElementStyle::ExportICFEnd(CQZ_ICFWriter& writer)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->ExportICFEnd(writer);
}

void CQZ_CSSElementStyle::CollectResources(CQZ_SaveContext& context)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->CollectResources(context);
}

void CQZ_CSSElementStyle::ResolveURLs(CQZ_SaveContext& context)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->ResolveURLs(context);
}
