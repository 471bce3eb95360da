// CQZ_Content_S_Element_S_FormField_S_Select: the list frame's options, selection and arrows, and an image list's overlays.
#include "QZ_Content_S_Element_S_FormField_S_Select.h"

#include "QZ_HTMLTag.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Element_S_Select.h"

using ListFrame = CQZ_VFrame_S_Element_S_Select;

// Sets up the frame by display kind: an image list puts its options on the picture, any other kind
// fills a list frame.
void CQZ_Content_S_Element_S_FormField_S_Select::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (mDisplayKind == kImageList) {
        if (auto* image = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Image>(frame))
            mOptions.ForEach([image](CQZ_SelectOption* option) {
                // Only options with a shape become overlays; the others have no area on the
                // picture.
                if (option->HasShape())
                    image->AddOverlay(option);
            });
        return;
    }
    auto* list = QZ_FrameOfKind<ListFrame>(frame);
    if (!list)
        return;
    // HasTag comes first, so an element without a tag is single-choice and GetTag is not called.
    list->SetMultiple(HasTag() && GetTag().GetAttributeFlag(L"multiple"));
    // Disabled wins over the tri-state when the arrow is chosen.
    if (IsDisabled())
        list->SetArrowBitmap(kIconDisabled);
    else
        list->SetArrowBitmap(GetTriState() == kYes ? kIconYes : kIcon);
    list->SetPressedArrowBitmap(kIconYes);
    list->SetOptions(mOptions);
    list->SetSelection(mSelection);
}

// mSelection is the element's copy: the list fills it on the way in and is set from it on the way
// out. A frame that is no list, such as an image list's picture, exchanges nothing.
void CQZ_Content_S_Element_S_FormField_S_Select::FrameMessage(CQZ_VFrame* frame, int32_t message)
{
    auto* list = QZ_FrameOfKind<ListFrame>(frame);
    if (!list)
        return;
    if (message == CQZ_VFrame::kMessageFrameToElement)
        list->GetSelection(mSelection);
    else if (message == CQZ_VFrame::kMessageElementToFrame)
        list->SetSelection(mSelection);
}
