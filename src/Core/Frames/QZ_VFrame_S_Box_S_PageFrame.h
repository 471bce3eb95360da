// CQZ_VFrame_S_Box_S_PageFrame: a region of a page that lays out a flow (the body, or an @frame's flow).
//
// A page frame takes its style from the @frame of the document's sheet in force; sub-frames are built, sized and
// placed by the box (QZ_VFrame_S_Box_C_Frames.cpp). A frame without frame names but with columns gets one
// "column" sub-frame per column (at most 1000); a flow page frame balances its column height by laying its
// element out once in a private layout context.
#pragma once

#include <memory>

#include <initializer_list>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_VFrame_S_Box.h"

class CQZ_CSSDefinition;

// A content frame only when it was made for an element's own flow (its @frame or its columns).
// The definition belongs to the style sheet. A page frame either holds the content frames of its
// flow or sub-frames made from its @frame's "frames" (QZ_VFrame_S_Box_C_Frames.cpp), through
// which it pours the flow one after the other; frames of the header and footer flows take content
// only in their own pass. The incremental update sits in QZ_VFrame_S_Box_S_PageFrame_C_Update.cpp.
class CQZ_VFrame_S_Box_S_PageFrame : public TQZ_FrameKind<kFrameKindPageFrame, CQZ_VFrame_S_Box>
{
public:
    // kStyleBuiltPaged: the style was built for a paged layout.
    enum : uint8_t { kFlowPageFrame = 1u << 0, kStyleBuiltPaged = 1u << 1 };
    // Flow numbers of a frame's "flow".
    enum Flow : int32_t
    {
        kFlowNone = 0,
        kFlowBody = 1,
        kFlowHeader = 2,
        kFlowFooter = 3,
    };

    // Its size comes from the page, not from what it holds.
    CQZ_VFrame_S_Box_S_PageFrame()
    {
        SetBoxFlag(kHeightFollowsContent, false);
        SetBoxFlag(kWidthFollowsContent, false);
        SetFlag(kLastFragment, false);
        SetFlag(kFirstFragment, true);
    }
    ~CQZ_VFrame_S_Box_S_PageFrame() override { moFrameDefinition = nullptr; }

    bool IsPageBox() const override { return true; }
    bool IsPageFrame() const override { return true; }
    bool IsFlowPageFrame() const override { return (mPageFrameFlags & kFlowPageFrame) != 0; }
    bool IsContentFrame() const override { return IsFlowPageFrame(); }
    bool HasContent() const override;
    bool IsBoundTo(const CQZ_CSSDefinition* definition) const override;
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    int32_t GetLayer() const override { return mFlow; }
    bool Layout(CQZ_VLayoutPass& pass) override;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    // With the frame-outline option on screen: a frame outside a page outlines its rectangle, one
    // on a page its content rectangle (only when paged).
    void DrawBehind(CQZ_VFrameContext_S_Drawing& context) override;
    void DrawDesignOutline(CQZ_VFrameContext_S_Drawing& context) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    CQZ_Point GetMinimumSize() const override { return mMinimumSize; }
    void SetMinimumSize(const CQZ_Point& size) override { mMinimumSize = size; }
    // Its page gives every page frame a height too.
    CQZ_Point GetPreferredContentSize() const override { return CQZ_Point(GetPreferredWidth(), mPreferredHeight); }
    void SetPreferredContentSize(const CQZ_Point& size) override
    {
        SetPreferredWidth(size.GetX());
        mPreferredHeight = size.GetY();
    }

    CQZ_CSSDefinition* GetFrameDefinition() const { return moFrameDefinition; }
    // Binding asks for the sub-frames to be built anew.
    void SetFrameDefinition(CQZ_CSSDefinition* definition);
    void SetFlowPageFrame(bool on)
    {
        mPageFrameFlags = static_cast<uint8_t>(on ? (mPageFrameFlags | kFlowPageFrame) : (mPageFrameFlags & ~kFlowPageFrame));
    }
    int32_t GetFlow() const { return mFlow; }
    void SetFlow(int32_t flow) { mFlow = static_cast<int8_t>(flow); }
    // Takes the flow number from the frame's layout style.
    void TakeFlowFromStyle(CQZ_VFrameContext& context);
    // Declarations given to this frame itself, made on first use (GetOwnDeclarations).
    CQZ_CSSElementStyle& GetElementStyle() { return MakeOwnDeclarations(); }
    bool LayoutFrames(CQZ_VLayoutPass& pass);
    // Whether the frame holds the very style record of another (the frames of a page class share one).
    bool SharesStyleWith(const CQZ_VFrame_S_Box_S_PageFrame& other) const { return moStyle == other.moStyle; }
    // Whether the other, a frame of another page, could stand in this one's place: both empty and
    // alike in every field (IsEmptyAs), of one definition and flow, reading one style record.
    bool CouldBe(const CQZ_VFrame_S_Box_S_PageFrame& other) const;

private:
    bool DefinitionIsNamed(std::initializer_list<const wchar_t*> names) const;
    void BuildStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style);
    // The style of the frame in the same place on the page before, when it was built from what this
    // frame's would be: the same definition in the same kind of parent, neither with declarations
    // of its own or a flow's element; null otherwise.
    std::shared_ptr<CQZ_CSSComputedStyle> StyleBefore(CQZ_VFrameContext& context) const;
    bool BuildsStyleAs(const CQZ_VFrame_S_Box_S_PageFrame& other, bool paged) const;

    // The small fields first, in the room the box's fields leave before the next 4-byte boundary;
    // a flow number is one of Flow.
    bool mStyleStale = true;
    uint8_t mPageFrameFlags = 0;
    int8_t mFlow = kFlowNone;
    // Its page gives every page frame its size.
    CQZ_Point mMinimumSize;
    float mPreferredHeight = 0.0f;
    CQZ_CSSDefinition* moFrameDefinition = nullptr;
    // Every page lays out the page frames of its class, and their styles are alike: a frame shares
    // the record of its twin on the page before (StyleBefore) instead of building one.
    std::shared_ptr<CQZ_CSSComputedStyle> moStyle;
};
