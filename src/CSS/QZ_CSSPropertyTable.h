// The property table: one row of facts for each of the 124 property classes.
//
// The facts of the 124 property classes (id, name, group, inheritance and the other traits) are one table,
// QZ_CSSPropertyTable.cpp, and only there: each class is made with its row (TQZ_CSSPropertyKind) and the base
// CQZ_CSSProperty answers every fact from it. QZ_CreateCSSProperty looks a name up there, ignoring the case of A-Z
// (by a hash of the folded text, without copying it), and asks the maker registered for its row; every class joins
// by one line in QZ_RegisterBuiltCSSPropertyClasses (QZ_CSSPropertyRegistry.cpp), which runs once before the first
// look-up. Families of small classes specified together share one file (QZ_CSSFontProperties,
// QZ_CSSBoxProperties, QZ_CSSPageFlowProperties, ...).
#pragma once

#include <cstdint>

// The group whose record a class writes.
enum QZ_CSSPropertyGroup : int32_t
{
    kCSSGroupNone = 0,
    kCSSGroupText = 1,
    kCSSGroupBox = 2,
    kCSSGroupColor = 3,
    kCSSGroupTable = 4,
    kCSSGroupLayout = 5,
};

// Traits that differ from the base class's answers.
enum QZ_CSSPropertyTrait : uint32_t
{
    kCSSTraitRuleAttribute = 1u << 0,
    kCSSTraitExtension = 1u << 1,
    kCSSTraitPageFlow = 1u << 2,
    kCSSTraitFrameProperty = 1u << 3,
    kCSSTraitInheritedByCells = 1u << 4,
    kCSSTraitNotInheritedByInline = 1u << 5,
    kCSSTraitNotInheritedFromColumn = 1u << 6,
    kCSSTraitNotKeptOnSplit = 1u << 7,
    kCSSTraitNotApplicable = 1u << 8,
    kCSSTraitNoLayoutEffect = 1u << 9,
    kCSSTraitICFPassTwo = 1u << 10,
    kCSSTraitURLValued = 1u << 11, // the factory gives it the parser's base URL
};

struct QZ_CSSPropertyRow
{
    int32_t mID;
    const wchar_t* mName; // null for the unknown-name class, whose name is the one read
    QZ_CSSPropertyGroup mGroup;
    bool mInherited;
    uint32_t mTraits;

    bool Has(QZ_CSSPropertyTrait trait) const { return (mTraits & trait) != 0; }
};

constexpr int32_t kCSSPropertyRowCount = 124;
constexpr int32_t kCSSPropertyParserNameCount = 122;

const QZ_CSSPropertyRow& QZ_GetCSSPropertyRow(int32_t index);
int32_t QZ_GetCSSPropertyRowIndex(int32_t id);
const QZ_CSSPropertyRow* QZ_FindCSSPropertyRowByID(int32_t id);
// Only the names the parser knows: neither the page-break base nor the unknown-name class.
// Letter case counts for A-Z only, as in CQZ_String::EqualNoCase.
const QZ_CSSPropertyRow* QZ_FindCSSPropertyRowByName(const wchar_t* name);
// The index of a row that the look-ups gave.
inline int32_t QZ_GetCSSPropertyRowIndex(const QZ_CSSPropertyRow& row)
{
    return static_cast<int32_t>(&row - &QZ_GetCSSPropertyRow(0));
}
bool QZ_IsCSSParserRow(const QZ_CSSPropertyRow& row);
