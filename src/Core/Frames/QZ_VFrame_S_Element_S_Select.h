// CQZ_VFrame_S_Element_S_Select: a selection list: its options, its selection and its arrow bitmaps.
#pragma once

#include <cstdint>

#include "QZ_IntArray.h"
#include "QZ_ObjectArray.h"
#include "QZ_SelectOption.h"
#include "QZ_VFrame_S_Element.h"

// The frame keeps copies of the element's options; a pick makes it follow the pointer and a
// release over it is a click, while a press alone does nothing.
class CQZ_VFrame_S_Element_S_Select : public TQZ_FrameKind<kFrameKindSelectionList, CQZ_VFrame_S_Element>
{
public:
    CQZ_VFrame_S_Element_S_Select();

    bool IsMultiple() const { return (mSelectFlags & kMultiple) != 0; }
    void SetMultiple(bool on) { mSelectFlags = static_cast<uint8_t>(on ? kMultiple : 0); }
    int32_t GetArrowBitmap() const { return mArrowBitmap; }
    void SetArrowBitmap(int32_t bitmap) { mArrowBitmap = bitmap; }
    int32_t GetPressedArrowBitmap() const { return mPressedArrowBitmap; }
    void SetPressedArrowBitmap(int32_t bitmap) { mPressedArrowBitmap = bitmap; }

    // Replaces the copies with copies of these options.
    void SetOptions(const TQZ_ObjectArray<CQZ_SelectOption>& options);
    const TQZ_ObjectArray<CQZ_SelectOption>& GetOptions() const { return mOptions; }
    void SetSelection(const CQZ_IntArray& selection) { mSelection = selection; }
    void GetSelection(CQZ_IntArray& selection) const { selection = mSelection; }

private:
    enum : uint8_t { kMultiple = 1u << 0 };

    int32_t mArrowBitmap = 0;
    int32_t mPressedArrowBitmap = 0;
    uint8_t mSelectFlags = 0;
    TQZ_ObjectArray<CQZ_SelectOption> mOptions{true};
    CQZ_IntArray mSelection;
};
