// CQZ_Content_S_Element_S_FormField_S_Select: the select's options, selection, submission and export.
#include "QZ_Content_S_Element_S_FormField_S_Select.h"

#include "QZ_ContentNotification.h"
#include "QZ_ExportContext.h"
#include "QZ_FormEncoder.h"
#include "QZ_HTMLTag.h"
#include "QZ_VFrameKind.h"

// Keeps a select's options and the indexes selected among them, and turns these into form pairs
// and exported mark-up. Reset rebuilds the selection from the options' own selected marks, so it
// has to run once the options are in place. AddToFormData then reads the selection and not the
// marks. The display kind, set from "src" on import, decides both the frame kind and the element
// name used for styling.
CQZ_Content_S_Element_S_FormField_S_Select::CQZ_Content_S_Element_S_FormField_S_Select()
    : CQZ_Content_S_Element_S_FormField(kType)
{
}

CQZ_Content_S_Element_S_FormField_S_Select::CQZ_Content_S_Element_S_FormField_S_Select(
    const CQZ_Content_S_Element_S_FormField_S_Select& other)
    : CQZ_Content_S_Element_S_FormField(other), mDisplayKind(other.mDisplayKind)
{
    // Each option is cloned because both arrays own their options; sharing the pointers would give
    // one option two owners.
    other.mOptions.ForEach([this](CQZ_SelectOption* option) { mOptions.Add(option->Clone()); });
}

CQZ_Content_S_Element_S_FormField_S_Select* CQZ_Content_S_Element_S_FormField_S_Select::Clone() const
{
    return new CQZ_Content_S_Element_S_FormField_S_Select(*this);
}

int32_t CQZ_Content_S_Element_S_FormField_S_Select::GetFrameKind()
{
    if (mDisplayKind == kListOrMenu)
        return kFrameKindSelectionList;
    // The label kind is left for a value that is neither of the two display kinds.
    return mDisplayKind == kImageList ? kFrameKindImage : kFrameKindLabel;
}

void CQZ_Content_S_Element_S_FormField_S_Select::ApplyTag()
{
    ApplyElementName(mDisplayKind == kImageList ? L"SELECT-IMAGE" : L"SELECT", true);
}

void CQZ_Content_S_Element_S_FormField_S_Select::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportAlignAttribute(parser);
    ImportSizeAttributes(parser);
    if (HasTag())
        GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
    const wchar_t* source = GetAttribute(L"src");
    // An empty "src" counts as none, so the select stays a list or menu.
    mDisplayKind = source && *source ? kImageList : kListOrMenu;
}

void CQZ_Content_S_Element_S_FormField_S_Select::Reset()
{
    // Without emptying first, a second Reset would append the same indexes again. With options 0
    // and 2 marked the result is 0, 2.
    mSelection.RemoveAll();
    for (int32_t i = 0; i < mOptions.GetSize(); ++i) {
        if (mOptions.GetAt(i)->IsSelected())
            mSelection.Append(i);
    }
}

bool CQZ_Content_S_Element_S_FormField_S_Select::AddToFormData(CQZ_FormEncoder& encoder)
{
    const wchar_t* name = GetAttribute(L"name");
    if (!name)
        return false;
    bool added = false;
    for (int32_t i = 0; i < mSelection.GetSize(); ++i) {
        // An index without an option is skipped before the separator is written, so it leaves no
        // empty place between pairs.
        if (mSelection[i] < 0 || mSelection[i] >= mOptions.GetSize())
            continue;
        CQZ_String value;
        mOptions.GetAt(mSelection[i])->GetValue(value);
        // The form separates fields; the pairs of one select are separated here.
        if (added)
            encoder.WriteSeparator();
        // Pairs go out in selection order under the same name: a selection of 2, 0 writes option
        // 2, a separator, then option 0.
        encoder.AddPair(name, value.GetText());
        added = true;
    }
    return added;
}

void CQZ_Content_S_Element_S_FormField_S_Select::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Element_S_FormField::NotifySelf(notification);
    if (!notification.IsDone())
        NotifySource(notification);
}

bool CQZ_Content_S_Element_S_FormField_S_Select::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name,
                                                                     const CQZ_String&)
{
    return name.EqualNoCase(L"src") && ExportSourceAttribute(context);
}

void CQZ_Content_S_Element_S_FormField_S_Select::ExportContents(CQZ_ExportContext& context)
{
    mOptions.ForEach([&context](CQZ_SelectOption* option) {
        option->Export(context);
        context.NewLine();
    });
}

void CQZ_Content_S_Element_S_FormField_S_Select::WriteEndTag(CQZ_ExportContext& context)
{
    CQZ_Content::WriteEndTag(context);
}
