// CQZ_VFrame_S_Box_S_Page: one page of a paginated document, placed by the layout controller.
#pragma once

#include "QZ_IntArray.h"
#include "QZ_VFrame_S_Box.h"

// A page shows no element of its own: it lays out the children of the controller's content root
// (the root is not owned). Until pages have page frames, classes, headers and footers, the page
// is its own flow: it takes the content straight, one child frame after the other, and counts
// every child it keeps as placed. Outside a paged layout it is the one page that grows with
// everything (its height and width follow the content).
class CQZ_VFrame_S_Box_S_Page : public TQZ_FrameKind<kFrameKindPage, CQZ_VFrame_S_Box>
{
public:
    // The shadow a paged view draws below and right of each page.
    static constexpr float kShadow = 5.0f;
    // What a page may offer its content before it is cut into pages.
    static constexpr float kUnbounded = 100000.0f;

    // Its size comes from the page, not from what it holds.
    CQZ_VFrame_S_Box_S_Page()
    {
        SetBoxFlag(kHeightFollowsContent, false);
        SetBoxFlag(kWidthFollowsContent, false);
    }

    bool IsPageBox() const override { return true; }
    bool IsPage() const override { return true; }
    bool IsContentFrame() const override { return false; }
    bool HasContent() const override { return false; }
    bool Layout(CQZ_VLayoutPass& pass) override;
    bool StartLayout(CQZ_VLayoutPass& pass) override;
    void EndLayout(CQZ_VLayoutPass& pass) override;
    bool PlaceAfterLayout(CQZ_VLayoutPass& pass) override;
    void ComputeSize(CQZ_VFrameContext& context) override;
    void GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent) override;

    // Which side of a spread the page stands on; neither until pages know their classes.
    bool IsLeftPage() const { return false; }
    bool IsRightPage() const { return false; }

    CQZ_Content* GetContentRoot() const { return moContentRoot; }
    void SetContentRoot(CQZ_Content* root) { moContentRoot = root; }

private:
    CQZ_Content* moContentRoot = nullptr;
    CQZ_IntArray mRootPath;
};
