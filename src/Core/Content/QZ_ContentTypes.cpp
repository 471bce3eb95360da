// The content type table and the content factory over it.
#include "QZ_ContentTypes.h"

#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Element.h"
#include "QZ_VFrameKind.h"

namespace {

using Base = EQZ_ContentBase;

// Maps each content type code to its tag name, display name, base and frame kind, and makes
// content objects from that mapping. The table is indexed by code minus one, an order checked at
// compile time, and a parallel array holds the makers that classes register. QZ_CreateContent
// looks up the row, has the classes register on its first use, then calls the code's maker or
// falls back to a plain block or element chosen by the row's base. The makers are the only state
// here that changes; the rows are constant, so pointers to them stay valid for the whole run.
constexpr SQZ_ContentTypeRow kContentTypes[] = {
    {kTypeParagraph, L"p", L"Paragraph", Base::kRoot, kFrameKindText},
    {kTypeAddress, L"address", L"Address", Base::kBlock, kFrameKindBlockBox},
    {kTypeBanner, L"banner", L"Banner", Base::kBlock, kFrameKindBlockBox},
    {kTypeBody, L"body", L"Page", Base::kBlock, kFrameKindPageFrame},
    {kTypeBlockquote, L"bq", L"Blockquote", Base::kBlock, kFrameKindBlockBox},
    {kTypeCaption, L"caption", L"Caption", Base::kBlock, kFrameKindBlockBox},
    {kTypeCredit, L"credit", L"Credit", Base::kBlock, kFrameKindBlockBox},
    {kTypeFootnote, L"fn", L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypeMarquee, L"marquee", L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypePreformatted, L"pre", L"Preformatted", Base::kBlock, kFrameKindBlockBox},
    {kTypeNumberedList, L"ol", L"Numbered List", Base::kList, kFrameKindBlockBox},
    {kTypeBulletList, L"ul", L"Bullet List", Base::kList, kFrameKindBlockBox},
    {kTypeDirectoryList, L"dir", L"Directory List", Base::kList, kFrameKindBlockBox},
    {kTypeMenuList, L"menu", L"Menu", Base::kList, kFrameKindBlockBox},
    {kTypeDefinitionList, L"dl", L"Definition List", Base::kList, kFrameKindBlockBox},
    {kTypeListItem, L"li", L"List Item", Base::kBlock, kFrameKindBlockBox},
    {kTypeDefinition, L"dd", L"Definition", Base::kBlock, kFrameKindBlockBox},
    {kTypeNote, L"note", L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypeForm, L"form", L"Form", Base::kBlock, kFrameKindBlockBox},
    {kTypeDiv, L"div", L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypeFigure, L"fig", L"Figure", Base::kBlock, kFrameKindFigure},
    {kTypePlain, L"plain", L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypeListing, L"listing", L"Listing", Base::kBlock, kFrameKindBlockBox},
    {kTypeTable, L"table", L"Table", Base::kBlock, kFrameKindTable},
    {kTypeTableRow, L"tr", L"Row", Base::kBlock, kFrameKindTableRow},
    {kTypeTableCell, L"td", L"Cell", Base::kBlock, kFrameKindTableCell},
    {kTypeTableBody, L"tbody", L"Table Body", Base::kTablePart, kFrameKindTablePart},
    {kTypeTableFooter, L"tfoot", L"Footer", Base::kTablePart, kFrameKindTablePart},
    {kTypeTableHead, L"thead", L"Head", Base::kTablePart, kFrameKindTablePart},
    {kTypeXmp, L"xmp", L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypePrefix, nullptr, L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypeFeader, nullptr, L"Block", Base::kBlock, kFrameKindBlockBox},
    {kTypeCenter, L"center", L"Center", Base::kBlock, kFrameKindBlockBox},
    {kTypeRuler, L"hr", L"Ruler", Base::kElement, kFrameKindHorizontalRule},
    {kTypeOverlay, L"overlay", L"Element", Base::kElement, kFrameKindImage},
    {kTypeApplet, L"applet", L"Applet", Base::kElement, kFrameKindApplet},
    {kTypeInput, L"input", L"Text Field", Base::kFormField, kFrameKindTextField},
    {kTypeSelect, L"select", L"List / Menu", Base::kFormField, kFrameKindSelectionList},
    {kTypeTextArea, L"textarea", L"Text Area", Base::kFormField, kFrameKindTextField},
    {kTypeHTab, L"htab", L"Element", Base::kElement, kFrameKindNone},
    {kTypeSymbol, L"symbol", L"Symbol", Base::kElement, kFrameKindLabel},
    {kTypeImage, L"img", L"Image", Base::kElement, kFrameKindImage},
    {kTypeUnknownChar, nullptr, L"Unknown Char", Base::kUnknown, kFrameKindLabel},
    {kTypeUnknownTag, nullptr, L"Unknown Tag", Base::kUnknown, kFrameKindLabel},
    {kTypeBreak, L"br", L"Element", Base::kElement, kFrameKindElement},
    {kTypeVariable, L"format-variable", L"Format Variable", Base::kElement, kFrameKindIcon},
    {kTypeObject, L"object", L"Object", Base::kElement, kFrameKindObject},
    {kTypeScript, L"script", L"Script", Base::kElement, kFrameKindIcon},
};

// Taken from the table itself, so the maker array below grows with it. QZ_FindContentTypeRow
// checks codes against CQZ_Content::kFirstType and kLastType instead, so those two bounds have to
// change together with the rows.
constexpr int32_t kContentTypeCount = static_cast<int32_t>(sizeof(kContentTypes) / sizeof(kContentTypes[0]));

// A row is found by its code as an index.
constexpr bool RowsStandInCodeOrder()
{
    // The code at index i must be i + 1: kTypeParagraph is 1 and stands at index 0, kTypeScript is
    // 48 and stands at index 47. A row inserted in the middle without renumbering the codes after
    // it stops the build.
    for (int32_t i = 0; i < kContentTypeCount; ++i)
        if (kContentTypes[i].type != i + 1)
            return false;
    return true;
}
static_assert(RowsStandInCodeOrder(), "each row of the content type table stands at its code");

// Static storage starts out zeroed, so a code that no class has registered reads as a null maker,
// which QZ_CreateContent takes as the sign to make a least object.
QZ_ContentMaker gMakers[kContentTypeCount];

// A function-local static rather than std::call_once: its guard is one load once it is set, where
// call_once takes the thread's once state on every content object a parse makes.
void RegisterOnce()
{
    // The comma operator runs the registration and gives the static its value. Other threads wait
    // here until the first one has finished. Registration must not call QZ_CreateContent: entering
    // this initialisation again from within itself is undefined behaviour.
    static const bool registered = (QZ_RegisterContentClasses(), true);
    (void)registered;
}

CQZ_Content* MakeLeastObject(const SQZ_ContentTypeRow& row)
{
    // Elements, form fields and unknown content become a plain element; the default takes the
    // root, block, list and table part bases. Without a maker, a ruler (kElement) is thus an
    // element and a bullet list (kList) a block.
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

// Takes a position from 0 to the count minus one, not a type code, and does not check it: index 0
// gives the row of code 1.
const SQZ_ContentTypeRow& QZ_GetContentTypeRowAt(int32_t index)
{
    return kContentTypes[index];
}

bool QZ_IsPreformattedType(int32_t type)
{
    return type == kTypePreformatted || type == kTypeXmp || type == kTypePlain || type == kTypeListing;
}

const SQZ_ContentTypeRow* QZ_FindContentTypeRow(int32_t type)
{
    if (type < CQZ_Content::kFirstType || type > CQZ_Content::kLastType)
        return nullptr;
    // Code 24, for example, gives index 23, the table row.
    return &kContentTypes[type - CQZ_Content::kFirstType];
}

void QZ_RegisterContentClass(int32_t type, QZ_ContentMaker maker)
{
    // A code outside the table is ignored. A second registration replaces the first, and a null
    // maker returns the code to the least object.
    if (QZ_FindContentTypeRow(type))
        gMakers[type - CQZ_Content::kFirstType] = maker;
}

CQZ_Content* QZ_CreateContent(int32_t type)
{
    const SQZ_ContentTypeRow* row = QZ_FindContentTypeRow(type);
    // Leaving here for an unknown code also keeps the index into the makers below within bounds.
    if (!row)
        return nullptr;
    // Must come before the maker is read, or the first object made would miss its registered
    // class.
    RegisterOnce();
    QZ_ContentMaker maker = gMakers[type - CQZ_Content::kFirstType];
    return maker ? maker() : MakeLeastObject(*row);
}
