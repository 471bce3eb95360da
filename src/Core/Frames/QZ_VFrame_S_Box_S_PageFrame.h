// CQZ_VFrame_S_Box_S_PageFrame: a region of a page that lays out a flow (the body, or an @frame's flow).
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_CSSDefinition;

// A content frame only when it was made for an element's own flow (its @frame or its columns).
// The definition belongs to the style sheet.
class CQZ_VFrame_S_Box_S_PageFrame : public TQZ_FrameKind<kFrameKindPageFrame, CQZ_VFrame_S_Box>
{
public:
    // Its size comes from the page, not from what it holds.
    CQZ_VFrame_S_Box_S_PageFrame()
    {
        SetBoxFlag(kHeightFollowsContent, false);
        SetBoxFlag(kWidthFollowsContent, false);
    }

    bool IsPageBox() const override { return true; }
    enum : uint8_t { kFlowPageFrame = 1u << 0 };

    bool IsPageFrame() const override { return true; }
    bool IsFlowPageFrame() const override { return (mPageFrameFlags & kFlowPageFrame) != 0; }
    bool IsContentFrame() const override { return IsFlowPageFrame(); }
    int32_t GetLayer() const override { return mFlow; }

    CQZ_CSSDefinition* GetFrameDefinition() const { return moFrameDefinition; }
    void SetFrameDefinition(CQZ_CSSDefinition* definition) { moFrameDefinition = definition; }
    void SetFlowPageFrame(bool on)
    {
        mPageFrameFlags = static_cast<uint8_t>(on ? (mPageFrameFlags | kFlowPageFrame) : (mPageFrameFlags & ~kFlowPageFrame));
    }
    // 1 body, 2 header, 3 footer, 0 none.
    void SetFlow(int32_t flow) { mFlow = flow; }

private:
    CQZ_CSSDefinition* moFrameDefinition = nullptr;
    int32_t mFlow = 0;
    uint8_t mPageFrameFlags = 0;
};
