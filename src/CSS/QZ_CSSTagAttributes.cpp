// The HTML attributes that property classes put on a tag.
#include "QZ_CSSTagAttributes.h"

#include "QZ_CSSProperty_S_Color.h"
#include "QZ_HTMLTag.h"
#include "QZ_String.h"

// Writes attributes to an HTML tag, leaving an existing one alone in keep-existing mode; colours
// are formatted as text and then take the same path.
void QZ_SetTagAttribute(CQZ_HTMLTag& tag, const wchar_t* name, const wchar_t* text, QZ_TagAttributeMode mode)
{
    if (mode == QZ_TagAttributeMode::kKeepExisting && tag.HasAttribute(name))
        return;
    tag.SetAttributeText(name, text);
}

void QZ_SetTagColorAttribute(CQZ_HTMLTag& tag, const wchar_t* name, const CQZ_Color* color, QZ_TagAttributeMode mode)
{
    // A null colour leaves the tag as it is.
    if (!color)
        return;
    CQZ_String text;
    QZ_FormatColorUpper(text, *color);
    QZ_SetTagAttribute(tag, name, text, mode);
}
