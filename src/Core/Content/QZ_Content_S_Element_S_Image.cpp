// CQZ_Content_S_Element_S_Image: the image's attributes as declarations and its "src" as a resource.
#include "QZ_Content_S_Element_S_Image.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSValue.h"
#include "QZ_ContentNotification.h"
#include "QZ_ParserMessages.h"

namespace {

// vertical-align, width, height, float, clear, size
constexpr int32_t kExportedIDs[] = {602, 902, 903, 904, 905, 1904};

// Accepts digits and points only, so "2" and "1.5" are bare numbers while "2px", "50%" and "-1"
// are not.
bool IsBareNumber(const CQZ_String& text)
{
    // An empty text would otherwise pass the loop untested and count as a number, and the border
    // width would become "px" alone.
    if (text.IsEmpty())
        return false;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        if ((text[i] < L'0' || text[i] > L'9') && text[i] != L'.')
            return false;
    }
    return true;
}

} // namespace

CQZ_Content_S_Element_S_Image::CQZ_Content_S_Element_S_Image() : CQZ_Content_S_Element(kType)
{
}

CQZ_Content_S_Element_S_Image* CQZ_Content_S_Element_S_Image::Clone() const
{
    return new CQZ_Content_S_Element_S_Image(*this);
}

void CQZ_Content_S_Element_S_Image::ImportAttributes(CQZ_ParserMessages& parser)
{
    if (!HasTag())
        return;
    ImportSizeAttributes(parser);
    ImportBorderAttribute(parser.mConvertPresentationalAttributes);
    ImportSpaceAttributes(parser);
    ImportAlignAttribute(parser);
    GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
}

// border="0" means no border; another value is a solid border of that width (a bare number in px).
void CQZ_Content_S_Element_S_Image::ImportBorderAttribute(bool convert)
{
    CQZ_String value;
    // The attribute is taken before the flag is tested, so this happens even when no declaration
    // is to be made from it.
    if (!TakeAttribute(L"border", value) || !convert)
        return;
    if (value == CQZ_String(L"0")) {
        AddConvertedDeclaration(L"border-style", CQZ_String(L"none"));
        return;
    }
    // "2" becomes "2px", while "2em" keeps its own unit.
    if (IsBareNumber(value))
        value.AppendWide(L"px");
    AddConvertedDeclaration(L"border-width", value);
    // The initial border style in CSS is none, so a width alone would show no border.
    AddConvertedDeclaration(L"border-style", CQZ_String(L"solid"));
}

void CQZ_Content_S_Element_S_Image::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    AddHTMLAttributesOf(tag, kExportedIDs, static_cast<int32_t>(sizeof(kExportedIDs) / sizeof(kExportedIDs[0])));
}

void CQZ_Content_S_Element_S_Image::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Element::NotifySelf(notification);
    if (!notification.IsDone())
        NotifySource(notification);
}

bool CQZ_Content_S_Element_S_Image::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String&)
{
    return name.EqualNoCase(L"src") && ExportSourceAttribute(context);
}

uint32_t CQZ_Content_S_Element_S_Image::GetExportSize(int32_t propertyID, int32_t pictureSize) const
{
    // The cast is needed because GetElementStyle is not const; the style is only searched here.
    CQZ_CSSProperty* property = const_cast<CQZ_Content_S_Element_S_Image*>(this)->GetElementStyle().FindProperty(propertyID);
    // Without a declared value the picture's own size is returned as it is, without the scaling
    // below.
    if (!property || property->GetValueCount() == 0)
        return static_cast<uint32_t>(pictureSize);
    const uint32_t points = static_cast<uint32_t>(property->GetValueAt(0)->GetPoints());
    // Multiplying first matters in whole numbers, since 72 / 96 alone would be 0. The division
    // drops the remainder: 100 gives 7200 / 96 = 75, and 50 gives 3600 / 96 = 37.
    return points * 72 / 96;
}
