// The content type table: code, default tag name, display name, base and frame kind of each class.
#pragma once

#include <cstdint>

class CQZ_Content;

// The content type codes, one per row of the table.
enum EQZ_ContentType : int32_t
{
    kContentParagraph = 1,
    kContentAddress = 2,
    kContentBanner = 3,
    kContentBody = 4,
    kContentBlockquote = 5,
    kContentCaption = 6,
    kContentCredit = 7,
    kContentFootnote = 8,
    kContentMarquee = 9,
    kContentPre = 10,
    kContentNumberedList = 11,
    kContentBulletList = 12,
    kContentDirectoryList = 13,
    kContentMenu = 14,
    kContentDefinitionList = 15,
    kContentListItem = 16,
    kContentDefinition = 17,
    kContentNote = 18,
    kContentForm = 19,
    kContentDiv = 20,
    kContentFigure = 21,
    kContentPlain = 22,
    kContentListing = 23,
    kContentTable = 24,
    kContentTableRow = 25,
    kContentTableCell = 26,
    kContentTableBody = 27,
    kContentTableFoot = 28,
    kContentTableHead = 29,
    kContentXmp = 30,
    kContentPrefix = 31,
    kContentFeader = 32,
    kContentCenter = 33,
    kContentRuler = 34,
    kContentOverlay = 35,
    kContentApplet = 36,
    kContentInput = 37,
    kContentSelect = 38,
    kContentTextArea = 39,
    kContentTab = 40,
    kContentSymbol = 41,
    kContentImage = 42,
    kContentUnknownChar = 43,
    kContentUnknownTag = 44,
    kContentBreak = 45,
    kContentFormatVariable = 46,
    kContentObject = 47,
    kContentScript = 48,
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

// Each built content class registers its maker here (QZ_ContentClasses.cpp); a code without one
// makes a least object of its base that answers the row's code, names and frame kind.
void QZ_RegisterContentClass(int32_t type, QZ_ContentMaker maker);
void QZ_RegisterContentClasses();
// The block kinds, tables and their parts (QZ_BlockClasses.cpp).
void QZ_RegisterBlockClasses();
