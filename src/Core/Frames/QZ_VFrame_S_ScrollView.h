// CQZ_VFrame_S_ScrollView: the frame that shows an element with scrolling overflow through a clip view and scroll bars.
#pragma once

#include "QZ_VFrame.h"

// Made by the layout context in place of the element's own frame.
class CQZ_VFrame_S_ScrollView : public TQZ_FrameKind<kFrameKindScrollView, CQZ_VFrame>
{
public:
    CQZ_VFrame_S_ScrollView()
    {
        SetFlag(kFirstFragment, true);
        SetFlag(kLastFragment, true);
        SetFlag(kMovable, true);
    }

    bool IsScrollView() const override { return true; }
    bool HasContent() const override { return true; }

    // Overflow "auto": the bars show only when the content needs them.
    bool IsAuto() const { return mAuto; }
    void SetAuto(bool on) { mAuto = on; }

private:
    bool mAuto = false;
};
