// The content type table: code, default tag name, display name, base and frame kind of each class.
//
// QZ_CreateContent reads one table of the 48 codes (QZ_ContentTypes.cpp). A class registers its maker in
// QZ_ContentClasses.cpp, read on the factory's first use; a code without one makes a least block or element that
// answers its row's code, names and frame kind.
#pragma once

#include <cstdint>

class CQZ_Content;

// The content type codes: one per row of the content type table, in its order.
enum QZ_ContentType : int32_t
{
    kTypeParagraph = 1,
    kTypeAddress = 2,
    kTypeBanner = 3,
    kTypeBody = 4,
    kTypeBlockquote = 5,
    kTypeCaption = 6,
    kTypeCredit = 7,
    kTypeFootnote = 8,
    kTypeMarquee = 9,
    kTypePreformatted = 10,
    kTypeNumberedList = 11,
    kTypeBulletList = 12,
    kTypeDirectoryList = 13,
    kTypeMenuList = 14,
    kTypeDefinitionList = 15,
    kTypeListItem = 16,
    kTypeDefinition = 17,
    kTypeNote = 18,
    kTypeForm = 19,
    kTypeDiv = 20,
    kTypeFigure = 21,
    kTypePlain = 22,
    kTypeListing = 23,
    kTypeTable = 24,
    kTypeTableRow = 25,
    kTypeTableCell = 26,
    kTypeTableBody = 27,
    kTypeTableFooter = 28,
    kTypeTableHead = 29,
    kTypeXmp = 30,
    kTypePrefix = 31,
    kTypeFeader = 32,
    kTypeCenter = 33,
    kTypeRuler = 34,
    kTypeOverlay = 35,
    kTypeApplet = 36,
    kTypeInput = 37,
    kTypeSelect = 38,
    kTypeTextArea = 39,
    kTypeHTab = 40,
    kTypeSymbol = 41,
    kTypeImage = 42,
    kTypeUnknownChar = 43,
    kTypeUnknownTag = 44,
    kTypeBreak = 45,
    kTypeVariable = 46,
    kTypeObject = 47,
    kTypeScript = 48,
};

enum class EQZ_ContentBase : int32_t
{
    kRoot,
    kBlock,
    kList,
    kTablePart,
    kElement,
    kFormField,
    kUnknown,
};

struct SQZ_ContentTypeRow
{
    int32_t type;
    const wchar_t* tagName; // null: the root's default tag name
    const wchar_t* displayName;
    EQZ_ContentBase base;
    int32_t frameKind;
};

using QZ_ContentMaker = CQZ_Content* (*)();

int32_t QZ_GetContentTypeCount();
const SQZ_ContentTypeRow& QZ_GetContentTypeRowAt(int32_t index);
// The row of a type code, or null outside 1 to 48.
const SQZ_ContentTypeRow* QZ_FindContentTypeRow(int32_t type);
// PRE, XMP, PLAINTEXT and LISTING: blocks whose line ends and tabs are text.
bool QZ_IsPreformattedType(int32_t type);

// Each built content class registers its maker here (QZ_ContentClasses.cpp); a code without one
// makes a least object of its base that answers the row's code, names and frame kind.
void QZ_RegisterContentClass(int32_t type, QZ_ContentMaker maker);
void QZ_RegisterContentClasses();
// The block kinds, tables and their parts (QZ_BlockClasses.cpp).
void QZ_RegisterBlockClasses();
