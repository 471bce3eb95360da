// CQZ_VFrame_S_Box_S_Page: one page of a paginated document, placed by the layout controller.
//
// A page takes its style from the @page class of the document's sheet in force. It asks the controller that made
// it for its index through CQZ_VPageHost and fills its header and footer blocks through MatchFeader
// (src/Core/Editor, a listed call of src/Layers.txt). Style-sheet complaints of a layout go through
// CQZ_VFrameContext_S_Layout::ClaimMessage, once per pass and text; header and footer passes share their caller's
// record.
#pragma once

#include <memory>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_VFrame_S_Box.h"

class CQZ_CSSDefinition;
class CQZ_Content_S_Block_S_Feader;
class CQZ_LayoutUpdate;
class CQZ_VFrame_S_Box_S_PageFrame;
class CQZ_VMarkerGlyph;
class CQZ_VPageHost;
class CQZ_VariableTable;

// A page shows no element of its own: its page frames lay out the children of the controller's
// content root (the root is not owned). It chooses its page class (an @page of the style sheet) by
// name, builds its page frames from the class's "frames" and pours the body through them; in a
// paged layout it then lays out its header and footer from @templates through the page frames of
// the header and footer flows. Outside a paged layout it is the one page that grows with
// everything, with one page frame that follows the content and no header or footer.
class CQZ_VFrame_S_Box_S_Page : public TQZ_FrameKind<kFrameKindPage, CQZ_VFrame_S_Box>
{
public:
    // The shadow a paged view draws below and right of each page.
    static constexpr float kShadow = 5.0f;
    // What a page may offer its content before it is cut into pages.
    static constexpr float kUnbounded = 100000.0f;
    // What the one page of a layout without pages offers: the whole document, however long. A bound
    // there would cut the document off at the bound and leave the rest without frames.
    static constexpr float kEndless = 1.0e9f;
    // kFixedHeader and kFixedFooter: the block shows no variable, so the next page with the same
    // template shares it instead of parsing its own. kStyleBuiltPaged: the style was built for a
    // paged layout.
    enum : uint8_t
    {
        kSizeComputed = 1u << 0,
        kFixedHeader = 1u << 1,
        kFixedFooter = 1u << 2,
        kStyleBuiltPaged = 1u << 3,
    };

    // Its size comes from the page, not from what it holds.
    CQZ_VFrame_S_Box_S_Page()
    {
        SetBoxFlag(kHeightFollowsContent, false);
        SetBoxFlag(kWidthFollowsContent, false);
        SetFlag(kLastFragment, false);
        SetFlag(kFirstFragment, true);
    }
    ~CQZ_VFrame_S_Box_S_Page() override;

    bool IsPageBox() const override { return true; }
    bool IsPage() const override { return true; }
    // Every page has the height of its sheet.
    CQZ_Point GetPreferredContentSize() const override { return CQZ_Point(GetPreferredWidth(), mPreferredHeight); }
    void SetPreferredContentSize(const CQZ_Point& size) override
    {
        SetPreferredWidth(size.GetX());
        mPreferredHeight = size.GetY();
    }
    bool IsContentFrame() const override { return false; }
    bool HasContent() const override { return false; }
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    bool Layout(CQZ_VLayoutPass& pass) override;
    void FitBesideFloats(CQZ_VLayoutPass& pass, CQZ_Rect& band) override;
    bool StartLayout(CQZ_VLayoutPass& pass) override;
    void EndLayout(CQZ_VLayoutPass& pass) override;
    bool PlaceAfterLayout(CQZ_VLayoutPass& pass) override;
    // Whether an update of the code leaves the pages that lie wholly before its start as they are.
    static bool SkipsPagesBefore(int32_t code);
    // Whether such an update starting at the path leaves this page as it is: the page ends before
    // the path and neither stopped inside nor holds the last of the content.
    bool LiesBefore(const CQZ_IntArray& start) const;
    // Whether the page's flow ends before the path: it lies before it, or its last character of the
    // content root's flow does where the page stopped inside a child of the root (a document held in
    // one wrapping block); a page holding the last of the content never does.
    bool FlowEndsBefore(const CQZ_IntArray& path) const;
    // The path after the last character of the content root's flow that the page holds; false where
    // it holds none.
    bool FindLastFlowCharacter(CQZ_IntArray& path) const;
    // Whether the update leaves the page as it is; the pass then goes on where the page ends.
    bool SkipsPage(CQZ_LayoutUpdate& update, CQZ_VFrameContext_S_Layout& context) const;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    void ComputeSize(CQZ_VFrameContext& context) override;
    void GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent) override;
    // Paper, shadow and outline on screen (QZ_VFrame_S_Box_S_Page_C_Drawing.cpp).
    void DrawBehind(CQZ_VFrameContext_S_Drawing& context) override;
    // Its frames, then the end marks of the paragraphs its header and footer frames gave back.
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    void GetBackground(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& background) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;

    // Which side of a spread the page stands on: a class decides by its name ("left-page",
    // "right-page"); a page without a class is neither.
    bool IsLeftPage() const;
    bool IsRightPage() const;
    // 0 for the first page, and for a page made without a controller.
    int32_t GetPageIndex() const;
    // "page-number" is the index plus 1; "page-count" is only raised, and only when present.
    void SetPageVariables(CQZ_VariableTable& variables) const;

    void ChoosePageClass(CQZ_VLayoutPass& pass);
    void PreparePage(CQZ_VLayoutPass& pass);
    void LayoutPageFrames(CQZ_VLayoutPass& pass);
    void LayoutHeader(CQZ_VLayoutPass& pass);
    void LayoutFooter(CQZ_VLayoutPass& pass);
    void ChooseNextPageClass(CQZ_VLayoutPass& pass);
    void FitToFrames(CQZ_VLayoutPass& pass);
    // Packs the runs and advances of every text frame on the page that can pack
    // (CQZ_VFrame_S_Text::PackLines), and gives back the room its frames' arrays of children and
    // lines keep beyond what they hold; the frames unpack themselves when read. How many packed.
    int32_t PackText();

    // The controller that appended the page; none for a page made on its own.
    CQZ_VPageHost* GetHost() const { return moHost; }
    void SetHost(CQZ_VPageHost* host) { moHost = host; }
    // Where the controller holds the page, kept by the controller as it adds and drops pages, so
    // that a page's index is no search through a list as long as the document; -1 outside its list.
    int32_t GetHostIndex() const { return mHostIndex; }
    void SetHostIndex(int32_t index) { mHostIndex = index; }
    CQZ_CSSDefinition* GetPageDefinition() const { return moPageDefinition; }
    // Declarations given to this frame itself, made on first use (GetOwnDeclarations).
    CQZ_CSSElementStyle& GetElementStyle() { return MakeOwnDeclarations(); }
    CQZ_Content_S_Block_S_Feader* GetHeader() const { return moHeader.get(); }
    CQZ_Content_S_Block_S_Feader* GetFooter() const { return moFooter.get(); }
    // The controller's content root; none for a page made on its own.
    CQZ_Content* GetContentRoot() const;
    // The frame that stands where the frame stands on this page (a descendant), by child indexes,
    // on the page before; null without one.
    CQZ_VFrame* GetTwinBefore(const CQZ_VFrame& frame) const;
    // Whether the page holds the very style record of another (the pages of a class share one).
    bool SharesStyleWith(const CQZ_VFrame_S_Box_S_Page& other) const { return moStyle == other.moStyle; }
    // The first of the end marks its header and footer frames keep for the paragraphs they gave
    // back (CQZ_VMarkerGlyph::GetNext walks on); null when they keep none.
    const CQZ_VMarkerGlyph* GetEndMarks() const { return moEndMarks; }

private:
    // The header (flow 2) or footer (flow 3): its block made anew from its template, or shared with
    // the page before when that one's shows no variable, then laid out through the page frames of
    // its flow on a private context.
    void LayoutFeader(CQZ_VLayoutPass& pass, bool header);
    std::shared_ptr<CQZ_Content_S_Block_S_Feader> FixedFeaderBefore(const CQZ_CSSDefinition* definition,
                                                                    bool header) const;
    std::shared_ptr<CQZ_Content_S_Block_S_Feader> MakeFeader(CQZ_VFrameContext_S_Layout& context,
                                                             CQZ_CSSDefinition* definition, bool header);
    void CopyContextSettings(CQZ_VFrameContext_S_Layout& from, CQZ_VFrameContext_S_Layout& to) const;
    // The page frames of the flow, through sub-frames, give back their one text frame when it
    // shows nothing, the page keeping only its end mark for views that show formatting marks: a
    // template's one empty paragraph would otherwise keep a text frame and its line on every page.
    void DropFramesShowingNothing(CQZ_VFrameContext& context, int32_t flow);
    // A header or footer frame left empty that stands as its twin on the page before stands is that
    // very frame (CQZ_VFrame_S_Box::ShareChildAt): the pages of a run hold one instead of a frame each.
    void ShareFramesShowingNothing();
    // Before the header and footer are laid anew.
    void ForgetEndMarks();
    template <typename Visit>
    static void ForFlowFrames(CQZ_VFrame_S_Box& box, int32_t flow, const Visit& visit);
    void BuildStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style);
    // The page before's style when it was built from what this page's would be: the same class,
    // neither page with declarations of its own; null otherwise.
    std::shared_ptr<CQZ_CSSComputedStyle> StyleBefore(bool paged) const;

    // The small fields first, in the room the box's fields leave before the next 4-byte boundary.
    bool mStyleStale = true;
    uint8_t mPageFlags = 0;
    int32_t mHostIndex = -1;
    float mPreferredHeight = 0.0f;
    CQZ_VPageHost* moHost = nullptr;
    CQZ_CSSDefinition* moPageDefinition = nullptr;
    // Pages of one class have one style: a page shares the page before's (StyleBefore).
    std::shared_ptr<CQZ_CSSComputedStyle> moStyle;
    // Shared by the pages of a run whose blocks are fixed (see kFixedHeader).
    std::shared_ptr<CQZ_Content_S_Block_S_Feader> moHeader;
    std::shared_ptr<CQZ_Content_S_Block_S_Feader> moFooter;
    // A hold of a shared list: the pages of one class usually keep the very same marks.
    const CQZ_VMarkerGlyph* moEndMarks = nullptr;
};
