// CQZ_Content_S_Element_S_FormField_S_Select: the list frame's options, selection and icons.
#include "QZ_Content_S_Element_S_FormField_S_Select.h"

#include "QZ_HTMLTag.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameKind.h"

void CQZ_Content_S_Element_S_FormField_S_Select::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    if (mDisplayKind == kImageList) {
        mOptions.ForEach([frame](CQZ_SelectOption* option) {
            if (option->HasShape())
                frame->GetOptionImages().Add(option);
        });
        return;
    }
    if (frame->GetKind() != kFrameKindSelectionList)
        return;
    frame->SetMultipleSelection(HasTag() && GetTag().GetAttributeFlag(L"multiple"));
    if (IsDisabled())
        frame->SetIcon(kIconDisabled);
    else
        frame->SetIcon(GetTriState() == kYes ? kIconYes : kIcon);
    frame->SetPressedIcon(kIconYes);
    frame->GetOptions().RemoveAll();
    mOptions.ForEach([frame](CQZ_SelectOption* option) { frame->GetOptions().Add(option); });
    frame->GetSelection() = mSelection;
}

void CQZ_Content_S_Element_S_FormField_S_Select::FrameMessage(CQZ_VFrame* frame, int32_t message)
{
    if (!frame || frame->GetKind() != kFrameKindSelectionList)
        return;
    if (message == CQZ_VFrame::kMessageFrameToElement)
        mSelection = frame->GetSelection();
    else if (message == CQZ_VFrame::kMessageElementToFrame)
        frame->GetSelection() = mSelection;
}
