// CQZ_VFrame_S_Box_S_PageFrame: its style from its @frame, and laying its flow out directly or through its sub-frames.
#include "QZ_VFrame_S_Box_S_PageFrame.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSDefinition.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_SaveContext.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayoutPass.h"

namespace {

// Gives null when the context has no document context. BuildStyle relies on this and then leaves
// out the document-wide frame styles.
CQZ_HTMLDocument* DocumentOf(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    return documentContext ? documentContext->GetDocument() : nullptr;
}

// The flow root of the layout context for as long as the guard lives.
class CFlowRootGuard
{
public:
    // The previous root is read before the new one is set, so nested guards unwind in order: a
    // page frame laid out inside another's flow hands the outer frame back when it ends. Both
    // pointers are borrowed, so the context must outlive the guard.
    CFlowRootGuard(CQZ_VFrameContext_S_Layout& context, CQZ_VFrame_S_Box_S_PageFrame* root)
        : mContext(context), moPrevious(context.GetCurrentPageFrame())
    {
        context.SetCurrentPageFrame(root);
    }
    ~CFlowRootGuard() { mContext.SetCurrentPageFrame(moPrevious); }
    // A copy would put the previous root back a second time, possibly after another frame had
    // become the root.
    CFlowRootGuard(const CFlowRootGuard&) = delete;
    CFlowRootGuard& operator=(const CFlowRootGuard&) = delete;

private:
    CQZ_VFrameContext_S_Layout& mContext;
    CQZ_VFrame_S_Box_S_PageFrame* moPrevious;
};

} // namespace

// Every page holds four in the default page class: a page frame is kept to the pool's 192-byte class.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_VFrame_S_Box_S_PageFrame) <= 192, "a page frame grew past its pool size");

// A new definition makes the sub-frames and the style out of date together. Clearing
// kSubFramesBuilt makes the next Layout call BuildFrames, and kSubFrameChildren sends that layout
// through LayoutFrames instead of pouring content straight into this frame.
void CQZ_VFrame_S_Box_S_PageFrame::SetFrameDefinition(CQZ_CSSDefinition* definition)
{
    moFrameDefinition = definition;
    SetBoxFlag(kSubFrameChildren, true);
    SetBoxFlag(kSubFramesBuilt, false);
    mStyleStale = true;
}

bool CQZ_VFrame_S_Box_S_PageFrame::IsBoundTo(const CQZ_CSSDefinition* definition) const
{
    // The null test keeps a frame without a definition from matching a null argument. Otherwise
    // the question climbs through enclosing page frames, so a sub-frame counts as bound to its
    // outer frame's definition, and the climb ends at the first parent that is no page frame.
    if (moFrameDefinition && moFrameDefinition == definition)
        return true;
    const CQZ_VFrame* parent = GetParent();
    return parent && parent->IsPageFrame() && parent->IsBoundTo(definition);
}

bool CQZ_VFrame_S_Box_S_PageFrame::CouldBe(const CQZ_VFrame_S_Box_S_PageFrame& other) const
{
    // Styles and definitions are compared by pointer, so two equal styles built separately count
    // as different. A stale style on either side also gives false, because its record may no
    // longer match its frame.
    return &other != this && !mStyleStale && !other.mStyleStale && moStyle == other.moStyle &&
           mPageFrameFlags == other.mPageFrameFlags && mFlow == other.mFlow &&
           moFrameDefinition == other.moFrameDefinition && mMinimumSize.Equals(other.mMinimumSize) &&
           IsEmptyAs(other);
}

bool CQZ_VFrame_S_Box_S_PageFrame::HasContent() const
{
    if (IsFlowPageFrame() && IsContentFrame())
        return true;
    // Children here are sub-frames, which exist whether or not anything was poured into them, so
    // their number says nothing about content.
    if (HasBoxFlag(kSubFrameChildren))
        return false;
    return GetChildCount() > 0;
}

bool CQZ_VFrame_S_Box_S_PageFrame::DefinitionIsNamed(std::initializer_list<const wchar_t*> names) const
{
    if (!moFrameDefinition)
        return false;
    for (const wchar_t* name : names)
        if (moFrameDefinition->GetName().CompareNoCase(name) == 0)
            return true;
    return false;
}

void CQZ_VFrame_S_Box_S_PageFrame::TakeFlowFromStyle(CQZ_VFrameContext& context)
{
    // Without a layout style the frame gets kFlowNone, and Layout then accepts it at whatever flow
    // level the pass has.
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    mFlow = layout ? layout->mFlow : kFlowNone;
}

CQZ_CSSComputedStyle* CQZ_VFrame_S_Box_S_PageFrame::GetStyle(CQZ_VFrameContext& context)
{
    if (mStyleStale) {
        const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
        // The twin on the page before is tried first, so a run of like pages holds one style
        // record through shared pointers; a new one is built when no twin fits.
        moStyle = StyleBefore(context);
        if (!moStyle) {
            moStyle = std::make_shared<CQZ_CSSComputedStyle>();
            BuildStyle(context, *moStyle);
            // The page frames of every page of one definition build the same list: they hold one.
            moStyle->ShareDeclarations();
        }
        // Remembers which mode the style was built for, since BuildStyle merges different sources
        // when paged. BuildsStyleAs reads this bit before lending the style to the next page.
        mPageFrameFlags = static_cast<uint8_t>(paged ? (mPageFrameFlags | kStyleBuiltPaged)
                                                     : (mPageFrameFlags & ~kStyleBuiltPaged));
        mStyleStale = false;
    }
    return moStyle.get();
}

std::shared_ptr<CQZ_CSSComputedStyle> CQZ_VFrame_S_Box_S_PageFrame::StyleBefore(CQZ_VFrameContext& context) const
{
    // Climbs to the page itself, because the twin is found by child indexes counted from there.
    // The kind is checked before the cast, as the frame at the same place on the other page may be
    // of another kind.
    const CQZ_VFrame* page = GetParent();
    while (page && !page->IsPage())
        page = page->GetParent();
    const CQZ_VFrame* twin = page ? static_cast<const CQZ_VFrame_S_Box_S_Page*>(page)->GetTwinBefore(*this) : nullptr;
    const auto* frame =
        twin && twin->GetKind() == kKind ? static_cast<const CQZ_VFrame_S_Box_S_PageFrame*>(twin) : nullptr;
    if (!frame || !frame->BuildsStyleAs(*this, context.HasFlag(CQZ_VFrameContext::kPaged)))
        return nullptr;
    return frame->moStyle;
}

bool CQZ_VFrame_S_Box_S_PageFrame::BuildsStyleAs(const CQZ_VFrame_S_Box_S_PageFrame& other, bool paged) const
{
    // Lending is refused wherever BuildStyle would read something that can differ between the two
    // frames: own declarations, a flow page frame's element, another definition or the other
    // paging mode.
    if (mStyleStale || !moStyle || GetOwnDeclarations() || other.GetOwnDeclarations() || IsFlowPageFrame() ||
        other.IsFlowPageFrame() || moFrameDefinition != other.moFrameDefinition ||
        ((mPageFrameFlags & kStyleBuiltPaged) != 0) != paged)
        return false;
    const CQZ_VFrame* parent = GetParent();
    const CQZ_VFrame* otherParent = other.GetParent();
    // The kind of parent matters because BuildStyle picks the document's text or page frame style
    // by it: the same definition yields different styles directly on a page and inside another
    // page frame.
    return parent && otherParent && parent->IsPage() == otherParent->IsPage() &&
           parent->IsPageFrame() == otherParent->IsPageFrame();
}

void CQZ_VFrame_S_Box_S_PageFrame::BuildStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    style.Clear();
    if (const CQZ_CSSElementStyle* own = GetOwnDeclarations())
        style.MergeProperties(own->GetDeclarations());
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    // A flow page frame takes its frame properties from its element's computed style and returns
    // before the document-wide styles. Its definition counts in a paged layout alone, the element
    // in both modes.
    if (IsFlowPageFrame()) {
        if (paged && moFrameDefinition)
            style.MergeProperties(moFrameDefinition->GetDeclarations());
        if (CQZ_Content* element = GetContent())
            element->GetComputedStyleFor(context).CopyFramePropertiesTo(style);
        return;
    }
    // Outside a paged layout, an ordinary page frame keeps just its own declarations.
    if (!paged)
        return;
    CQZ_HTMLDocument* document = DocumentOf(context);
    const CQZ_VFrame* parent = GetParent();
    // Both the name and the place must fit: a frame named "text" directly on the page gets no text
    // frame style, and a "body" inside another page frame gets no page frame style.
    if (document && parent && parent->IsPageFrame() && DefinitionIsNamed({L"text"}))
        style.MergeProperties(document->GetTextFrameStyle().GetDeclarations());
    if (document && parent && parent->IsPage() && DefinitionIsNamed({L"body", L"front-page-body", L"body-with-header"}))
        style.MergeProperties(document->GetPageFrameStyle().GetDeclarations());
    if (moFrameDefinition)
        style.MergeProperties(moFrameDefinition->GetDeclarations());
}

bool CQZ_VFrame_S_Box_S_PageFrame::HandleMessage(CQZ_VFrameMessage& message)
{
    // The base class goes first, and a message it handles never reaches the code below, so the
    // style is then not marked stale here.
    if (CQZ_VFrame_S_Box::HandleMessage(message) || message.IsHandled())
        return true;
    if (message.GetCode() == CQZ_VFrameMessage::kLayoutInvalidated)
        mStyleStale = true;
    else if (message.GetCode() == CQZ_VFrameMessage::kResolveURLs && message.GetPointer() && GetOwnDeclarations())
        GetOwnDeclarations()->ResolveURLs(*static_cast<CQZ_SaveContext*>(message.GetPointer()));
    return false;
}

bool CQZ_VFrame_S_Box_S_PageFrame::Layout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // Requests and results left by the frame laid out before are cleared, since LayoutFrames reads
    // these flags after each child and would take an old one for this frame's.
    context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kFrameBreakRequested, false);
    context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPassElementDone, false);
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, false);
    if (!HasBoxFlag(kSubFramesBuilt))
        BuildFrames(context);
    // A frame of another flow keeps its children as they are: with mFlow 2 it sits out a pass at
    // level 3. Its sub-frames are built by then, as BuildFrames runs before this test.
    if (mFlow != kFlowNone && mFlow != context.GetFlowLevel())
        return false;
    const CQZ_VFrame* parent = GetParent();
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    if (HasBoxFlag(kSubFrameChildren)) {
        if (context.GetFlowLevel() == kFlowBody && !IsContentFrame() && parent)
            SetContentPath(parent->GetContentPath());
        // The sub-frames work on this frame's own element. The caller's element is put back before
        // EndLayout, and kPageFull is cleared so that a state raised inside does not reach what is
        // laid out next.
        if (IsFlowPageFrame())
            child.mElement = GetContent();
        LayoutFrames(child);
        if (IsFlowPageFrame()) {
            child.mElement = pass.mElement;
            context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, false);
        }
        EndLayout(child);
        return HasFlag(kValid);
    }
    if (!IsContentFrame() && parent)
        SetContentPath(parent->GetContentPath());
    const CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
    const int32_t index = cursor ? cursor->GetIndex() : 0;
    // Both ends start at the cursor's position, so a cursor at index 7 gives 7 to 7, and no cursor
    // gives 0 to 0.
    SetIndexRange(index, index);
    if (!StartLayout(child))
        return false;
    if (IsFlowPageFrame())
        child.mElement = GetContent();
    {
        // The inner scope ends the guard before EndLayout, which therefore runs with the previous
        // flow root in place again.
        CFlowRootGuard root(context, this);
        LayoutChildren(child);
    }
    // What the frame keeps counts as placed, so that the controller sees pages that place nothing.
    child.mPlacedCount += GetChildCount();
    child.mElement = pass.mElement;
    EndLayout(child);
    return HasFlag(kValid);
}

bool CQZ_VFrame_S_Box_S_PageFrame::LayoutFrames(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    const int32_t count = GetChildCount();
    // Starting at the count means "no stop". With four sub-frames and a stop at index 1, the
    // frames from index 2 on are reset; without a stop nothing is.
    int32_t stoppedAt = count;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame* frame = GetChild(i);
        frame->Layout(pass);
        frame->SaveExtent(context);
        bool stop = false;
        const bool breakRequested = context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested) ||
                                    context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kFrameBreakRequested);
        // In a paged layout a break ends the walk with its flags still set, so the caller can see
        // the request.
        if (breakRequested && paged) {
            SetFlag(kStoppedInside, false);
            stop = true;
        } else {
            // Without pages there is nowhere to break to, so both requests are dropped and the
            // tests below decide whether the next sub-frame gets its turn.
            if (breakRequested) {
                context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested, false);
                context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kFrameBreakRequested, false);
            }
            const CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
            if (!context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPassElementDone) &&
                !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent)) {
                // Content remains but layout has halted, so the frame is marked as stopped inside.
                // If none of these tests holds, the content simply goes on in the next sub-frame.
                if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped)) {
                    SetFlag(kStoppedInside, true);
                    stop = true;
                } else if (IsFlowPageFrame() && cursor && cursor->IsExhausted()) {
                    SetFlag(kStoppedInside, false);
                    stop = true;
                }
            } else {
                SetFlag(kStoppedInside, false);
                stop = true;
            }
        }
        if (stop) {
            stoppedAt = i;
            break;
        }
    }
    SetFlag(kValid, true);
    // Sub-frames after the stop get no layout in this pass, and without the reset they could still
    // show what an earlier one left in them.
    if (stoppedAt < count)
        ResetChildrenFrom(stoppedAt + 1, pass);
    return HasFlag(kValid);
}

// ---- Drawing ----

namespace {

bool DrawsFrameOutlines(const CQZ_VFrameContext_S_Drawing& context)
{
    return !context.IsPrinting() && context.HasOption(CQZ_VFrameContext_S_Drawing::kDrawFrameOutlines);
}

const CQZ_Color* FrameOutlineColor()
{
    // The colour is looked up on the first call and the pointer kept, so later drawing does no
    // search by name.
    static const CQZ_Color* const lightGray = QZ_FindNamedColor(L"lightgray");
    return lightGray;
}

} // namespace

void CQZ_VFrame_S_Box_S_PageFrame::DrawBehind(CQZ_VFrameContext_S_Drawing& context)
{
    if (IsContentFrame() || !DrawsFrameOutlines(context))
        return;
    CQZ_VFrame* parent = GetParent();
    // Frames standing directly on the page are left out here; a frame nested deeper, or without a
    // parent, has its whole rectangle outlined.
    if (!parent || !parent->IsPage())
        context.DrawRectOutline(GetRect(), FrameOutlineColor(), CQZ_VFrameContext_S_Drawing::kLineSolid, 0);
}

void CQZ_VFrame_S_Box_S_PageFrame::DrawDesignOutline(CQZ_VFrameContext_S_Drawing& context)
{
    if (IsContentFrame()) {
        CQZ_VFrame_S_Box::DrawDesignOutline(context);
        return;
    }
    if (!DrawsFrameOutlines(context))
        return;
    CQZ_VFrame* parent = GetParent();
    // Outside a paged layout the frame directly on the page gets no outline. Elsewhere the line
    // follows the content rectangle, not the full one that DrawBehind uses.
    if (parent && parent->IsPage() && !context.HasFlag(CQZ_VFrameContext::kPaged))
        return;
    context.DrawRectOutline(GetContentRect(), FrameOutlineColor(), CQZ_VFrameContext_S_Drawing::kLineSolid, 0);
}
