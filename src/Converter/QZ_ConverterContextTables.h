// The record handlers' tables of facts: text attributes, border styles, cell alignments, picture types
// and the picture program's results.
#pragma once

#include <cstdint>

// The tab character that tab records write.
constexpr uint32_t kQZ_TabCharacter = 9;
// The document whose later RSM records give paragraph margins, and whose paragraph ends keep them.
constexpr uint32_t kQZ_ParagraphMarginsDocument = 60;
// The coarse unit of RSM positions, in points.
constexpr int32_t kQZ_RulerUnit = 10;

// What a text-attribute record does with its run property.
enum EQZ_ConverterAttributeAction : int32_t {
    kQZ_ReplaceValue, // removes the property, then sets the value
    kQZ_AddValue,     // adds the value to the property's values
    kQZ_RemoveValue   // removes the value alone
};

struct SQZ_ConverterAttributeRow
{
    const char mCode[4];
    EQZ_ConverterAttributeAction mAction;
    const wchar_t* mName;
    const wchar_t* mValue;
};

constexpr int32_t kQZ_ConverterAttributeCount = 16;
extern const SQZ_ConverterAttributeRow kQZ_ConverterAttributes[kQZ_ConverterAttributeCount];
const SQZ_ConverterAttributeRow* QZ_FindConverterAttribute(const char* code);

// The CSS value of each 4-bit border style number; a tab separates style and width.
constexpr int32_t kQZ_BorderStyleCount = 16;
extern const wchar_t* const kQZ_BorderStyles[kQZ_BorderStyleCount];

// The attributes of a table cell's horizontal and vertical alignment values 0 to 4.
struct SQZ_ConverterCellAlignment
{
    const wchar_t* mHorizontal;
    const wchar_t* mVertical;
};

constexpr int32_t kQZ_CellAlignmentCount = 5;
extern const SQZ_ConverterCellAlignment kQZ_CellAlignments[kQZ_CellAlignmentCount];

// Picture types are the graphics filter numbers; type 0 is converted into JPEG.
struct SQZ_ConverterPictureType
{
    uint32_t mType;
    const wchar_t* mExtension;
};

constexpr int32_t kQZ_PictureTypeCount = 5;
extern const SQZ_ConverterPictureType kQZ_PictureTypes[kQZ_PictureTypeCount];
const SQZ_ConverterPictureType* QZ_FindPictureType(uint32_t type);

// The warning for each exit code of the picture program; 0 gives none.
struct SQZ_ConverterPictureResult
{
    int32_t mResult;
    const wchar_t* mWarning;
};

constexpr int32_t kQZ_PictureResultCount = 11;
extern const SQZ_ConverterPictureResult kQZ_PictureResults[kQZ_PictureResultCount];
