// CQZ_VFrameContext_S_Layout: the frames the layout walk makes, the breaks before them, and moving on after them.
#include "QZ_VFrameContext_S_Layout.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty_S_Begin.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"
#include "QZ_VFrame.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrameOwnStyle.h"
#include "QZ_VFrame_S_ScrollView.h"
#include "QZ_VLayoutPass.h"

namespace {

// Makes the next frame from the context's current cursor and moves that cursor on after the frame.
// CreateFrame resumes a suspended cursor or steps from a started block into its current child,
// then makes a scroll view, a page frame for the element's own flow, an ordinary frame or a
// placeholder. It returns null when there is nothing to make or a break must come first, and flow
// flags tell the caller which. AdvanceAfterFrame reads the flags left on the frame and the cursor,
// and either suspends the cursor or pops it and steps the outer block's index. CheckCursorEnd then
// marks a block whose index has run past its last child.
constexpr const wchar_t* kUndefinedFrameMessage = L"CSS: Undefined @frame: '%s'.\n";
constexpr const wchar_t* kMissingBuiltInFrameMessage = CQZ_VFrameOwnStyle::kMissingDefinitionMessage;
// Looked up only for an element that asks for columns and names no frame of its own.
constexpr const wchar_t* kColumnsFrameName = L"columns-frame";

using Layout = CQZ_CSSComputedLayout;
using Begin = CQZ_CSSProperty_S_Begin;

// A scroll view is one frame that no page can cut: in pages, an element whose height follows its
// content is laid out as itself, so that what does not fit one page goes on to the next.
bool ScrollsHere(CQZ_CSSComputedStyle& style, const CQZ_CSSComputedLayout& layout, bool paged)
{
    using Layout = CQZ_CSSComputedLayout;
    if (layout.mOverflow != Layout::kOverflowAuto && layout.mOverflow != Layout::kOverflowScroll)
        return false;
    // Outside pages the overflow alone decides. In pages a height number of 0 counts as following
    // the content: overflow auto with height 0 gives false, with height 200 it gives true.
    return !paged || style.GetBox().mHeight.mNumber != 0.0f;
}

bool BreaksBeforeAlways(int32_t code)
{
    // Left and right count as a plain break here; the side is not told apart.
    return code == Layout::kBreakAlways || code == Layout::kBreakLeft || code == Layout::kBreakRight;
}

void PlaceAfterPosition(CQZ_VFrame& frame, int32_t position)
{
    // Any other position leaves both flags as they are, so a flag set earlier is not cleared.
    if (position == CQZ_CSSComputedLayout::kPositionAbsolute)
        frame.SetFlag(CQZ_VFrame::kAbsolute, true);
    else if (position == CQZ_CSSComputedLayout::kPositionRelative)
        frame.SetFlag(CQZ_VFrame::kRelative, true);
}

void UpdateBorderAndBackground(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    frame.UpdateHasBorder(context);
    frame.UpdateHasBackground(context);
}

bool AsksForColumns(const CQZ_CSSComputedLayout& layout)
{
    // One value is enough: count 0, width 0 and gap 12 still ask for columns.
    return layout.mColumns.mCount != 0 || layout.mColumns.mWidth.mNumber != 0.0f || layout.mColumns.mGap.mNumber != 0.0f;
}

// Whether the parent frame sits in the first row of a table, where no break is made.
bool IsInFirstTableRow(const CQZ_VFrame* parent)
{
    // The row may be a distant ancestor's; without a parent or a row the answer is false and
    // breaks stay possible.
    const CQZ_VFrame* row = parent ? parent->GetTableRow() : nullptr;
    return row && row->GetIndexInParent() == 0;
}

// A text frame at a character whose run floats or is positioned shows that run alone, beside the text.
void ApplyRunPositioning(CQZ_VFrame& frame, CQZ_Content_S_Paragraph& paragraph, int32_t index,
                         CQZ_VFrameContext_S_Layout& context)
{
    // An index equal to the character count is past the last character and has no run to ask for.
    if (index < 0 || index >= paragraph.GetCharacterCount())
        return;
    CQZ_CSSComputedStyle* run = paragraph.GetStyleRunAt(index, index == 0, context);
    if (!run)
        return;
    // The range index..index narrows the frame to one character; the float, block and absolute
    // cases share this.
    auto makeWholeFloat = [&frame, index]() {
        frame.SetFlag(CQZ_VFrame::kFloating, true);
        frame.SetFlag(CQZ_VFrame::kWhole, true);
        frame.SetFlag(CQZ_VFrame::kBesideText, true);
        frame.SetIndexRange(index, index);
    };
    // Box properties count only where no element stands at the character. A block run is treated
    // as a float too, told apart by kFloatFlag.
    if (!paragraph.GetElementAt(index) && run->HasBoxProperties()) {
        const CQZ_CSSComputedBox& box = run->GetBox();
        if (box.mDisplay == CQZ_CSSComputedBox::kDisplayBlock) {
            makeWholeFloat();
            frame.SetFlag(CQZ_VFrame::kFloatFlag, true);
        } else if (box.mFloat.IsFloating()) {
            makeWholeFloat();
        }
    }
    // Floating wins over positioning: a run that floats and is also absolute is already whole here
    // and never gets kAbsolute.
    if (frame.HasFlag(CQZ_VFrame::kWhole) || !run->HasLayoutProperties())
        return;
    const int32_t position = run->GetLayout().mPosition;
    // An absolute run leaves the text as a frame of its own; a relative one keeps the frame's
    // range and is only flagged.
    if (position == CQZ_CSSComputedLayout::kPositionAbsolute) {
        makeWholeFloat();
        frame.SetFlag(CQZ_VFrame::kAbsolute, true);
    } else if (position == CQZ_CSSComputedLayout::kPositionRelative) {
        frame.SetFlag(CQZ_VFrame::kRelative, true);
    }
}

} // namespace

// A null result does not by itself mean the end of the content: the caller must look at the flow
// flags to see whether a break was asked for.
CQZ_VFrame* CQZ_VFrameContext_S_Layout::CreateFrame(CQZ_VFrame* parent, CQZ_VLayoutPass& pass)
{
    CQZ_DocumentContext* documentContext = GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    CQZ_CSSStyleSheet* sheet = document ? document->GetEffectiveStyleSheet() : nullptr;
    // Cleared on every call, so that a page break request found afterwards comes from this call.
    SetFlowFlag(kPageBreakRequested, false);

    bool resumed = false;
    bool pushed = false;
    bool placeholder = false;
    // Suspended cursors come before the current one. A resumed element skips the break test below,
    // or its break could be asked for again before each later fragment.
    if (moPendingCursors.GetSize() > 0) {
        ResumePendingCursor();
        resumed = true;
        // A cut row's next fragment resumes every cell, also those another cell's span covers.
        CQZ_Content* element = moCurrentCursor ? moCurrentCursor->GetElement() : nullptr;
        placeholder = element && parent && !parent->AcceptsChildElement(element);
    } else {
        CQZ_VLayoutCursor* cursor = moCurrentCursor;
        // An exhausted cursor gives no frame; AdvanceAfterFrame is what moves on from it.
        if (!cursor || cursor->IsExhausted())
            return nullptr;
        CQZ_Content* element = cursor->GetElement();
        // A block not yet started gets its own frame first. Once it is started, the next call goes
        // into its children.
        if (element->IsBlock() && cursor->IsStarted()) {
            // A started block without children has nothing left to give, so it ends here.
            if (element->GetChildCount() == 0) {
                cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
                return nullptr;
            }
            // The maximum index is inclusive: with a maximum of 1, indexes 0 and 1 push a child
            // and index 2 does not.
            if (cursor->GetIndex() <= element->GetMaxIndex()) {
                CQZ_Content* child = GetCurrentChild();
                // A hidden or refused child is pushed all the same and gets a placeholder, so that
                // the flow can step past it like past any other child.
                placeholder = IsHiddenHere(child) || (parent && !parent->AcceptsChildElement(child));
                PushCurrentChild();
                pushed = true;
            }
        }
    }

    // Read again, because resuming or pushing may have changed the current cursor.
    CQZ_VLayoutCursor* cursor = moCurrentCursor;
    if (!cursor || !cursor->GetElement())
        return nullptr;
    CQZ_Content* element = cursor->GetElement();
    // False when the frame goes on with the element the pass is already laying out, as a
    // paragraph's text does within its paragraph.
    const bool isNew = element != pass.mElement;
    CQZ_CSSComputedStyle& style = element->GetComputedStyleFor(*this);
    // Null when the style has no layout properties; such an element gets no break and no flow of
    // its own.
    const CQZ_CSSComputedLayout* layout = style.HasLayoutProperties() ? &style.GetLayout() : nullptr;

    // A break before the element, in the main flow of a paged layout, where the frame has company.
    if (!resumed && !placeholder && GetFlowLevel() == 1 && !HasStateFlag(kNoBreaks) && parent && !parent->IsClipView() &&
        parent->GetChildCount() > 0 && HasFlag(kPaged) && layout && !IsInFirstTableRow(parent)) {
        const int32_t begin = layout->mBegin;
        // The child is popped before it was started, so the next call pushes it again. In a parent
        // that has no children yet the test above fails, and the same break is not asked for
        // twice.
        if (BreaksBeforeAlways(layout->mPageBreakBefore)) {
            SetFlowFlag(kPageBreakRequested, true);
            pass.mNextPageName = layout->mPageName;
            if (pushed)
                PopElement();
            return nullptr;
        }
        if (begin >= Begin::kPage && begin <= Begin::kRightPage) {
            const bool pageBreak = begin == Begin::kPage || begin == Begin::kLeftPage ||
                                   (begin == Begin::kRightPage && HasFlowFlag(kLeftPage));
            if (pageBreak) {
                SetFlowFlag(kPageBreakRequested, true);
                pass.mNextPageName = layout->mPageName;
            } else {
                SetFlowFlag(kFrameBreakRequested, true);
            }
            return nullptr;
        }
    }

    // Scroll views and the element's own flows.
    if (!placeholder && HasFlag(kPositioning) && isNew && !HasStateFlag(kNoBreaks) && !cursor->IsStarted() && layout) {
        // Below a clip view the element is laid out as itself, or it would get a scroll view
        // within its own scroll view. The cursor is not marked as started here, so the same
        // element can still be made inside the view.
        if (!(parent && parent->IsClipView()) && ScrollsHere(style, *layout, HasFlag(kPaged))) {
            auto* view = new CQZ_VFrame_S_ScrollView;
            view->SetParent(parent);
            view->SetContent(element, cursor->GetFramePath());
            view->SetAuto(layout->mOverflow == Layout::kOverflowAuto);
            view->FindFrameDefinition(*this);
            PlaceAfterPosition(*view, layout->mPosition);
            return view;
        }
        CQZ_UIDelegate* delegate = documentContext ? documentContext->GetUIDelegate() : nullptr;
        CQZ_CSSDefinition* definition = nullptr;
        const CQZ_String& frameName = layout->mFrame.GetName();
        // A frame name goes before columns: if the named frame is undefined, that is reported and
        // the element gets an ordinary frame, even when it also asks for columns.
        if (!frameName.IsEmpty()) {
            definition = sheet ? sheet->FindFrame(frameName.GetText()) : nullptr;
            if (!definition && delegate)
                delegate->ShowFormattedMessage(kUndefinedFrameMessage, frameName.GetText());
        } else if (AsksForColumns(*layout) && !HasStateFlag(kMeasuringColumns)) {
            // Not reached while columns are being measured, so that the element is then laid out
            // without a columns flow.
            definition = sheet ? sheet->FindFrame(kColumnsFrameName) : nullptr;
            if (!definition && delegate)
                delegate->ShowFormattedMessage(kMissingBuiltInFrameMessage, kColumnsFrameName);
        }
        if (definition) {
            auto* flow = new CQZ_VFrame_S_Box_S_PageFrame;
            flow->SetParent(parent);
            flow->SetContent(element, cursor->GetFramePath());
            flow->SetFrameDefinition(definition);
            flow->SetFlowPageFrame(true);
            flow->SetFlag(CQZ_VFrame::kMovable, true);
            flow->SetFlow(layout->mFlow);
            PlaceAfterPosition(*flow, layout->mPosition);
            // With the cursor started, the next call goes on to the element's content instead of
            // making this flow again.
            cursor->SetFlag(CQZ_VLayoutCursor::kStarted, true);
            UpdateBorderAndBackground(*flow, *this);
            return flow;
        }
    }

    // The ordinary frame, or a placeholder for what is hidden or not accepted here.
    cursor->SetFlag(CQZ_VLayoutCursor::kStarted, true);
    // Ended at once, so that AdvanceAfterFrame pops the cursor rather than suspending it.
    if (placeholder)
        cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
    CQZ_VFrame* frame = CQZ_VFrame::Create(placeholder ? kFrameKindPlaceholder : element->GetFrameKind());
    if (!frame)
        return nullptr;
    frame->SetParent(parent);
    frame->SetContent(element, cursor->GetFramePath());
    const bool positioning = HasFlag(kPositioning);
    if (!placeholder && positioning && frame->IsText() && element->IsParagraph())
        ApplyRunPositioning(*frame, static_cast<CQZ_Content_S_Paragraph&>(*element), cursor->GetIndex(), *this);
    // AdvanceAfterFrame reads this flag to tell an element's own frame from one that goes on with
    // the pass's element.
    frame->SetFlag(CQZ_VFrame::kStyled, isNew);
    // A frame narrowed to one run keeps the placement the run gave it; the element's position is
    // not laid over it.
    if (!placeholder && isNew && !frame->HasFlag(CQZ_VFrame::kWhole) && positioning)
        PlaceAfterPosition(*frame, frame->GetPositionKind(*this));
    // Tested after both placements, so it covers an absolute run as well as an absolute element.
    if (frame->IsAbsolute())
        frame->SetFlag(CQZ_VFrame::kMovable, true);
    if (!placeholder) {
        element->FrameCreated(frame, *this);
        UpdateBorderAndBackground(*frame, *this);
        return frame;
    }
    // An empty range and a finished state: the placeholder shows nothing and is its own first and
    // last fragment. kValid matters later, as AdvanceAfterFrame steps the outer index only after a
    // valid frame.
    frame->SetIndexRange(-1, -1);
    frame->SetFlag(CQZ_VFrame::kValid, true);
    frame->SetFlag(CQZ_VFrame::kFirstFragment, true);
    frame->SetFlag(CQZ_VFrame::kLastFragment, true);
    frame->SetFlag(CQZ_VFrame::kMovable, false);
    return frame;
}

// Makes a frame for a given element without the break, scroll and flow tests of CreateFrame. The
// pushed cursor is still current on return, also when the result is null.
CQZ_VFrame* CQZ_VFrameContext_S_Layout::CreateFrameForElement(CQZ_VFrame* parent, CQZ_Content* element)
{
    PushElement(element);
    CQZ_VFrame* frame = CQZ_VFrame::Create(element->GetFrameKind());
    if (!frame)
        return nullptr;
    frame->SetParent(parent);
    frame->SetFlag(CQZ_VFrame::kMadeOutsideFlow, true);
    moCurrentCursor->SetFlag(CQZ_VLayoutCursor::kStarted, true);
    frame->SetContent(element, moCurrentCursor->GetFramePath());
    element->FrameCreated(frame, *this);
    UpdateBorderAndBackground(*frame, *this);
    return frame;
}

// Ties the frame to a line instead of a parent. The cursor of the entered element stays current
// for laying out its content.
CQZ_VFrame* CQZ_VFrameContext_S_Layout::CreateFloatFrame(CQZ_VLine* line, CQZ_Content* element)
{
    EnterElement(element);
    CQZ_VFrame* frame = CQZ_VFrame::Create(element->GetFrameKind());
    if (!frame)
        return nullptr;
    frame->SetInlineOwner(line);
    moCurrentCursor->SetFlag(CQZ_VLayoutCursor::kStarted, true);
    frame->SetContent(element, moCurrentCursor->GetFramePath());
    element->FrameCreated(frame, *this);
    if (HasFlag(kPositioning)) {
        const int32_t position = frame->GetPositionKind(*this);
        PlaceAfterPosition(*frame, position);
        // Absolute position wins over float: the floating flag is then left untouched.
        if (position != CQZ_CSSComputedLayout::kPositionAbsolute)
            frame->SetFlag(CQZ_VFrame::kFloating, element->GetComputedStyleFor(*this).GetBox().mFloat.IsFloating());
        if (frame->IsAbsolute())
            frame->SetFlag(CQZ_VFrame::kMovable, true);
    }
    UpdateBorderAndBackground(*frame, *this);
    return frame;
}

// A frame that goes on with the pass's own element (unstyled) leaves the cursor to the pass. A
// script's or variable's marker has no style either, but it is an element of its own: the flow
// moves past it, or a script between blocks would stop the flow for good.
void CQZ_VFrameContext_S_Layout::AdvanceAfterFrame(CQZ_VFrame* frame, CQZ_VLayoutPass& pass, bool step)
{
    const bool ownElement =
        frame->HasFlag(CQZ_VFrame::kStyled) || (frame->IsElement() && frame->GetContent() != pass.mElement);
    // The cursor stays put at the end of the content and after a frame that is not its element's
    // own. A frame that is no content frame counts only once CheckCursorEnd has set
    // kPassElementEnded.
    if (HasStateFlag(kEndOfContent) || (!frame->IsContentFrame() && !HasFlowFlag(kPassElementEnded)) || !ownElement ||
        !moCurrentCursor)
        return;
    if (!moCurrentCursor->IsExhausted()) {
        // The element goes on in another page or flow. An element's own flow sets its cursor aside
        // too: left current, the boxes around it would each end on the cursor of the one inside.
        SuspendCursor();
        // Returning here leaves the outer index on the unfinished child, and CreateFrame finds the
        // child again among the pending cursors.
        PopElement();
        return;
    }
    // The pass's own element is finished, so the frame being filled must end as well.
    if (moCurrentCursor->GetElement() == pass.mElement) {
        SetFlowFlag(kFrameBreakRequested, true);
        SetFlowFlag(kPassElementDone, true);
    }
    PopElement();
    if (!moCurrentCursor) {
        SetStateFlag(kEndOfContent, true);
        return;
    }
    // With a block at index 2, a finished valid child moves it to 3. A frame that is not valid
    // leaves the index, so the same child comes up again.
    if (step && moCurrentCursor->GetElement()->IsBlock() && frame->HasFlag(CQZ_VFrame::kValid)) {
        moCurrentCursor->SetIndex(moCurrentCursor->GetIndex() + 1);
        // Checked at once, because the step may have gone past the last child.
        CheckCursorEnd(frame, pass);
    }
}

void CQZ_VFrameContext_S_Layout::CheckCursorEnd(CQZ_VFrame*, CQZ_VLayoutPass& pass)
{
    if (HasStateFlag(kEndOfContent) || !moCurrentCursor)
        return;
    CQZ_Content* element = moCurrentCursor->GetElement();
    // With a maximum index of 3, index 3 still has content and 4 is past the end.
    if (moCurrentCursor->GetIndex() <= element->GetMaxIndex())
        return;
    // The cursor is only marked here; popping it is left to AdvanceAfterFrame.
    moCurrentCursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
    if (element == pass.mElement) {
        SetFlowFlag(kFrameBreakRequested, true);
        SetFlowFlag(kPassElementDone, true);
        SetFlowFlag(kPassElementEnded, true);
    }
    // With an empty stack there is no outer element to return to, so the content ends too.
    if (moCursorStack.GetSize() == 0)
        SetStateFlag(kEndOfContent, true);
}
