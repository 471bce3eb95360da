// The HTML attributes that property classes put on a tag: the one place where they reach the tag object.
#pragma once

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
