// The HTML attributes that property classes put on a tag: the one place where they reach the tag object.
//
// Property classes set HTML attributes only through QZ_CSSTagAttributes.cpp, whose HTML tag (Content) is an upward
// edge.
#pragma once

#include "QZ_CSSKeywordTable.h"

class CQZ_Color;
class CQZ_HTMLTag;

enum class QZ_TagAttributeMode
{
    kReplace,
    kKeepExisting, // the border classes never replace an attribute the tag already has
};

void QZ_SetTagAttribute(CQZ_HTMLTag& tag, const wchar_t* name, const wchar_t* text,
                        QZ_TagAttributeMode mode = QZ_TagAttributeMode::kReplace);
// The colour as "#RRGGBB"; nothing without a colour.
void QZ_SetTagColorAttribute(CQZ_HTMLTag& tag, const wchar_t* name, const CQZ_Color* color,
                             QZ_TagAttributeMode mode = QZ_TagAttributeMode::kReplace);
// The table's keyword for the code; nothing for a code the table lacks.
template <size_t N>
void QZ_SetTagKeywordAttribute(CQZ_HTMLTag& tag, const wchar_t* name, const QZ_CSSKeyword (&table)[N], int32_t code)
{
    if (const wchar_t* text = QZ_FindCSSKeywordText(table, code))
        QZ_SetTagAttribute(tag, name, text);
}
