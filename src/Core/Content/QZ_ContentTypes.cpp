// The content type table and the content factory over it.
#include "QZ_ContentTypes.h"

#include <mutex>

#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Element.h"
#include "QZ_VFrameKind.h"

namespace {

using Base = EQZ_ContentBase;

constexpr SQZ_ContentTypeRow kContentTypes[] = {
    {1, L"p", L"Paragraph", Base::kRoot, kFrameKindText},
    {2, L"address", L"Address", Base::kBlock, kFrameKindBlockBox},
    {3, L"banner", L"Banner", Base::kBlock, kFrameKindBlockBox},
    {4, L"body", L"Page", Base::kBlock, kFrameKindPageFrame},
    {5, L"bq", L"Blockquote", Base::kBlock, kFrameKindBlockBox},
    {6, L"caption", L"Caption", Base::kBlock, kFrameKindBlockBox},
    {7, L"credit", L"Credit", Base::kBlock, kFrameKindBlockBox},
    {8, L"fn", L"Block", Base::kBlock, kFrameKindBlockBox},
    {9, L"marquee", L"Block", Base::kBlock, kFrameKindBlockBox},
    {10, L"pre", L"Preformatted", Base::kBlock, kFrameKindBlockBox},
    {11, L"ol", L"Numbered List", Base::kList, kFrameKindBlockBox},
    {12, L"ul", L"Bullet List", Base::kList, kFrameKindBlockBox},
    {13, L"dir", L"Directory List", Base::kList, kFrameKindBlockBox},
    {14, L"menu", L"Menu", Base::kList, kFrameKindBlockBox},
    {15, L"dl", L"Definition List", Base::kList, kFrameKindBlockBox},
    {16, L"li", L"List Item", Base::kBlock, kFrameKindBlockBox},
    {17, L"dd", L"Definition", Base::kBlock, kFrameKindBlockBox},
    {18, L"note", L"Block", Base::kBlock, kFrameKindBlockBox},
    {19, L"form", L"Form", Base::kBlock, kFrameKindBlockBox},
    {20, L"div", L"Block", Base::kBlock, kFrameKindBlockBox},
    {21, L"fig", L"Figure", Base::kBlock, kFrameKindFigure},
    {22, L"plain", L"Block", Base::kBlock, kFrameKindBlockBox},
    {23, L"listing", L"Listing", Base::kBlock, kFrameKindBlockBox},
    {24, L"table", L"Table", Base::kBlock, kFrameKindTable},
    {25, L"tr", L"Row", Base::kBlock, kFrameKindTableRow},
    {26, L"td", L"Cell", Base::kBlock, kFrameKindTableCell},
    {27, L"tbody", L"Table Body", Base::kTablePart, kFrameKindTablePart},
    {28, L"tfoot", L"Footer", Base::kTablePart, kFrameKindTablePart},
    {29, L"thead", L"Head", Base::kTablePart, kFrameKindTablePart},
    {30, L"xmp", L"Block", Base::kBlock, kFrameKindBlockBox},
    {31, nullptr, L"Block", Base::kBlock, kFrameKindBlockBox},
    {32, nullptr, L"Block", Base::kBlock, kFrameKindBlockBox},
    {33, L"center", L"Center", Base::kBlock, kFrameKindBlockBox},
    {34, L"hr", L"Ruler", Base::kElement, kFrameKindHorizontalRule},
    {35, L"overlay", L"Element", Base::kElement, kFrameKindImage},
    {36, L"applet", L"Applet", Base::kElement, kFrameKindApplet},
    {37, L"input", L"Text Field", Base::kFormField, kFrameKindTextField},
    {38, L"select", L"List / Menu", Base::kFormField, kFrameKindSelectionList},
    {39, L"textarea", L"Text Area", Base::kFormField, kFrameKindTextField},
    {40, L"htab", L"Element", Base::kElement, kFrameKindNone},
    {41, L"symbol", L"Symbol", Base::kElement, kFrameKindLabel},
    {42, L"img", L"Image", Base::kElement, kFrameKindImage},
    {43, nullptr, L"Unknown Char", Base::kUnknown, kFrameKindLabel},
    {44, nullptr, L"Unknown Tag", Base::kUnknown, kFrameKindLabel},
    {45, L"br", L"Element", Base::kElement, kFrameKindElement},
    {46, L"format-variable", L"Format Variable", Base::kElement, kFrameKindIcon},
    {47, L"object", L"Object", Base::kElement, kFrameKindObject},
    {48, L"script", L"Script", Base::kElement, kFrameKindIcon},
};

constexpr int32_t kContentTypeCount = static_cast<int32_t>(sizeof(kContentTypes) / sizeof(kContentTypes[0]));

QZ_ContentMaker gMakers[kContentTypeCount];

void RegisterOnce()
{
    static std::once_flag once;
    std::call_once(once, QZ_RegisterContentClasses);
}

CQZ_Content* MakeLeastObject(const SQZ_ContentTypeRow& row)
{
    switch (row.base) {
    case Base::kElement:
    case Base::kFormField:
    case Base::kUnknown:
        return new CQZ_Content_S_Element(&row);
    default:
        return new CQZ_Content_S_Block(&row);
    }
}

} // namespace

int32_t QZ_GetContentTypeCount()
{
    return kContentTypeCount;
}

const SQZ_ContentTypeRow& QZ_GetContentTypeRowAt(int32_t index)
{
    return kContentTypes[index];
}

const SQZ_ContentTypeRow* QZ_FindContentTypeRow(int32_t type)
{
    if (type < CQZ_Content::kFirstType || type > CQZ_Content::kLastType)
        return nullptr;
    return &kContentTypes[type - CQZ_Content::kFirstType];
}

void QZ_RegisterContentClass(int32_t type, QZ_ContentMaker maker)
{
    if (QZ_FindContentTypeRow(type))
        gMakers[type - CQZ_Content::kFirstType] = maker;
}

CQZ_Content* QZ_CreateContent(int32_t type)
{
    const SQZ_ContentTypeRow* row = QZ_FindContentTypeRow(type);
    if (!row)
        return nullptr;
    RegisterOnce();
    QZ_ContentMaker maker = gMakers[type - CQZ_Content::kFirstType];
    return maker ? maker() : MakeLeastObject(*row);
}
