// CQZ_VFrame_S_Box_S_Page: choosing a page's class, sizing it, pouring the body through its page frames, its header and footer, and updating it in place.
#include "QZ_VFrame_S_Box_S_Page.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Block_S_Feader.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_SaveContext.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "QZ_VLineScope.h"
#include "QZ_VMarkerGlyph.h"
#include "QZ_VPageHost.h"
#include "QZ_VPlainDrawing.h"
#include "QZ_Variable.h"

namespace {

// ComputeSize uses these sides when neither the style nor the context's page size gives one above
// 0.
constexpr float kFallbackWidth = 300.0f;
constexpr float kFallbackHeight = 50.0f;
constexpr const wchar_t* kDefaultPageClass = L"page-with-header";
constexpr const wchar_t* kLeftPageClass = L"left-page";
constexpr const wchar_t* kRightPageClass = L"right-page";
constexpr const wchar_t* kUndefinedPageClassMessage = L"CSS: Undefined page class '%s'.\n";
constexpr const wchar_t* kUndefinedHeaderMessage = L"CSS: In @page %s - use of undefined header template '%s'.\n";
constexpr const wchar_t* kUndefinedFooterMessage = L"CSS: In @page %s - use of undefined footer template '%s'.\n";
// LayoutFeader takes this name, in upper or lower case, as a wish for no header or footer, and so
// gives no message about an undefined template.
constexpr const wchar_t* kNoTemplate = L"none";
// The context flags a header or footer pass takes from the body's: printing, marks, browser
// mode, positioning and paged.
constexpr uint8_t kFeaderContextFlags = CQZ_VFrameContext::kPrinting | CQZ_VFrameContext::kShowFormattingMarks |
                                        CQZ_VFrameContext::kBrowserMode | CQZ_VFrameContext::kPositioning |
                                        CQZ_VFrameContext::kPaged;

CQZ_IntArray PathPlus(const CQZ_IntArray& path, int32_t index)
{
    // The index goes onto a copy, so the caller's path stays as it was: 0, 3 plus 5 gives 0, 3, 5.
    CQZ_IntArray result(path);
    result.Append(index);
    return result;
}

CQZ_HTMLDocument* DocumentOf(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    return documentContext ? documentContext->GetDocument() : nullptr;
}

// A text frame of an empty paragraph whose lines hold only its end, drawn plain: it draws nothing
// (but the end's mark when a view shows formatting marks).
bool ShowsNothing(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    auto* text = QZ_FrameOfKind<CQZ_VFrame_S_Text>(&frame);
    CQZ_Content* content = text ? text->GetContent() : nullptr;
    // The paragraph must have no characters and no list marker, since a marker would show even
    // beside empty text.
    if (!content || !content->IsParagraph() ||
        static_cast<CQZ_Content_S_Paragraph*>(content)->GetCharacterCount() != 0 || text->GetMarkerGlyph() ||
        !QZ_DrawsOnlyContent(*text, context))
        return false;
    const auto& lines = text->GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        CQZ_VLine& line = *lines.GetAt(i);
        // Content taken out of the flow hangs on this line and would be lost with the frame.
        if (line.HasFlag(CQZ_VLine::kHoldsOutOfFlow))
            return false;
        CQZ_VLineScope scope(line, context);
        for (int32_t r = 0; r < line.GetRunCount(); ++r) {
            const CQZ_VRun& run = *line.GetRun(r);
            // One run of another kind, or an end that is not plain, is enough to keep the frame. A
            // text frame without lines passes the loop and counts as showing nothing.
            if (run.GetKind() != CQZ_VRun::kKindNewline || !QZ_IsPlainRun(run, context))
                return false;
        }
    }
    return true;
}

} // namespace

// Every page of a long document is one: a page is kept to the pool's 240-byte class.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_VFrame_S_Box_S_Page) <= 240, "a page grew past its pool size");

CQZ_VFrame_S_Box_S_Page::~CQZ_VFrame_S_Box_S_Page()
{
    CQZ_VMarkerGlyph::Release(moEndMarks);
}

// ---- Sides, index and variables ----

CQZ_Content* CQZ_VFrame_S_Box_S_Page::GetContentRoot() const
{
    return moHost ? moHost->GetContentRoot() : nullptr;
}

int32_t CQZ_VFrame_S_Box_S_Page::GetPageIndex() const
{
    // A page without a host, or one its host does not know, counts as the first page.
    const int32_t index = moHost ? moHost->GetPageIndex(this) : 0;
    return index > 0 ? index : 0;
}

bool CQZ_VFrame_S_Box_S_Page::IsLeftPage() const
{
    // A page with no class is neither left nor right. LayoutFeader asks only this method, so every
    // page that is not a left one takes the right-hand header and footer.
    return moPageDefinition && moPageDefinition->GetName().EqualNoCase(kLeftPageClass);
}

bool CQZ_VFrame_S_Box_S_Page::IsRightPage() const
{
    return moPageDefinition && moPageDefinition->GetName().EqualNoCase(kRightPageClass);
}

void CQZ_VFrame_S_Box_S_Page::SetPageVariables(CQZ_VariableTable& variables) const
{
    // Indexes start at 0 and printed numbers at 1, so the page at index 4 is page 5.
    const double number = GetPageIndex() + 1;
    variables.Define(number, L"page-number");
    if (CQZ_Variable* count = variables.Find(L"page-count")) {
        // The count is only ever raised here, and only if it is already defined: on page 5 a count
        // of 3 becomes 5, while a count of 12 stays.
        if (count->GetNumber() < number)
            variables.Define(number, L"page-count");
    }
}

// ---- Style ----

CQZ_CSSComputedStyle* CQZ_VFrame_S_Box_S_Page::GetStyle(CQZ_VFrameContext& context)
{
    // The style is kept until ChoosePageClass or a kLayoutInvalidated message marks it stale.
    // Whoever changes something that BuildStyle reads must see to it that the mark is set.
    if (!mStyleStale)
        return moStyle.get();
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    // The pointer is replaced and the old style is not cleared, because a neighbouring page may
    // hold the same object. Rebuilding it in place would change that page too.
    moStyle = StyleBefore(paged);
    if (!moStyle) {
        moStyle = std::make_shared<CQZ_CSSComputedStyle>();
        BuildStyle(context, *moStyle);
        // Every page of one class builds the same list: they hold one.
        moStyle->ShareDeclarations();
    }
    // Sets or clears one bit and leaves the others alone. BuildStyle reads different rules for
    // paged and unpaged layout, so StyleBefore must know which kind this style came from.
    mPageFlags = static_cast<uint8_t>(paged ? (mPageFlags | kStyleBuiltPaged) : (mPageFlags & ~kStyleBuiltPaged));
    mStyleStale = false;
    return moStyle.get();
}

void CQZ_VFrame_S_Box_S_Page::BuildStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    style.Clear();
    // The page's own declarations count in both modes. After them a paged layout takes the
    // document's page style and the page class, and an unpaged one takes the body style instead.
    if (const CQZ_CSSElementStyle* own = GetOwnDeclarations())
        style.MergeProperties(own->GetDeclarations());
    CQZ_HTMLDocument* document = DocumentOf(context);
    if (context.HasFlag(CQZ_VFrameContext::kPaged)) {
        if (document)
            style.MergeProperties(document->GetPageStyle().GetDeclarations());
        if (moPageDefinition)
            style.MergeProperties(moPageDefinition->GetDeclarations());
    } else if (document) {
        style.MergeProperties(document->GetBodyStyle().GetDeclarations());
    }
}

std::shared_ptr<CQZ_CSSComputedStyle> CQZ_VFrame_S_Box_S_Page::StyleBefore(bool paged) const
{
    const CQZ_VFrame_S_Box_S_Page* before = moHost ? moHost->GetPageBefore(this) : nullptr;
    // The style can be shared only if building it here would read the same sources: the same
    // class, the same mode and no own declarations on either page. A stale or absent style before
    // this page is no use either, and the caller then builds one.
    if (!before || before->mStyleStale || !before->moStyle || GetOwnDeclarations() || before->GetOwnDeclarations() ||
        before->moPageDefinition != moPageDefinition || ((before->mPageFlags & kStyleBuiltPaged) != 0) != paged)
        return nullptr;
    return before->moStyle;
}

// Finds the frame at the same place in the page before. Only the position is compared, so the twin
// may be of another kind; ShareFramesShowingNothing checks the kind and calls CouldBe before it
// uses one.
CQZ_VFrame* CQZ_VFrame_S_Box_S_Page::GetTwinBefore(const CQZ_VFrame& frame) const
{
    CQZ_VFrame_S_Box_S_Page* before = moHost ? moHost->GetPageBefore(this) : nullptr;
    if (!before)
        return nullptr;
    // The child indexes from this page down to the frame, then the same steps down the page before.
    std::vector<int32_t> steps;
    for (const CQZ_VFrame* at = &frame; at != this; at = at->GetParent()) {
        const CQZ_VFrame* parent = at->GetParent();
        // A frame that is not under this page runs out of parents here and has no twin.
        if (!parent || !parent->IsBox())
            return nullptr;
        steps.push_back(parent->GetChildIndex(at));
    }
    CQZ_VFrame* twin = before;
    // The steps were collected from the frame upwards and are walked in reverse. Child 2 of the
    // page's child 0 gives the steps 2, 0, and the way down takes child 0 and then its child 2.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const auto* box = twin->IsBox() ? static_cast<const CQZ_VFrame_S_Box*>(twin) : nullptr;
        // The page before may have fewer frames or a different structure, so every step is checked
        // against the box it is taken in.
        if (!box || *step < 0 || *step >= box->GetChildCount())
            return nullptr;
        twin = box->GetChild(*step);
    }
    return twin;
}

bool CQZ_VFrame_S_Box_S_Page::HandleMessage(CQZ_VFrameMessage& message)
{
    // The base box goes first, and a message it has handled is not looked at again.
    if (CQZ_VFrame_S_Box::HandleMessage(message) || message.IsHandled())
        return true;
    // The style is only marked here; the next GetStyle builds it. The method still returns false,
    // so the message does not count as handled.
    if (message.GetCode() == CQZ_VFrameMessage::kLayoutInvalidated)
        mStyleStale = true;
    else if (message.GetCode() == CQZ_VFrameMessage::kResolveURLs && message.GetPointer() && GetOwnDeclarations())
        GetOwnDeclarations()->ResolveURLs(*static_cast<CQZ_SaveContext*>(message.GetPointer()));
    return false;
}

// ---- Class and preparation ----

void CQZ_VFrame_S_Box_S_Page::ChoosePageClass(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // The name was left in the context by the page before, in ChooseNextPageClass. An empty name
    // means the default class.
    CQZ_String name = context.GetPageTemplateName();
    if (name.IsEmpty())
        name = kDefaultPageClass;
    CQZ_CSSStyleSheet* sheet = GetStyleSheet(context);
    moPageDefinition = sheet ? sheet->FindPage(name.GetText()) : nullptr;
    // Without any style sheet there is nothing to complain about.
    if (sheet && !moPageDefinition) {
        ShowStyleMessage(context, kUndefinedPageClassMessage, name.GetText());
        // The default class may be undefined too. The page then stays without a class and is
        // styled without one.
        moPageDefinition = sheet ? sheet->FindPage(kDefaultPageClass) : nullptr;
    }
    // BuildStyle merges the class's declarations, so a style built before the choice no longer
    // holds.
    mStyleStale = true;
    // The name is used up by this page. Left in place, it would choose the class of a later page
    // as well.
    context.SetPageTemplateName(CQZ_String());
}

// The steps build on each other: the class decides the style, the style decides the size, and the
// frames are built last, inside the sized page. Size and frames are guarded by flags, so a page
// laid out again keeps both.
void CQZ_VFrame_S_Box_S_Page::PreparePage(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    if (paged && !moPageDefinition)
        ChoosePageClass(pass);
    // The page's own size ("size") counts only on real pages.
    SetFlag(kStyled, paged);
    if (!(mPageFlags & kSizeComputed))
        ComputeSize(context);
    if (!HasBoxFlag(kSubFramesBuilt))
        BuildFrames(context);
}

void CQZ_VFrame_S_Box_S_Page::ComputeSize(CQZ_VFrameContext& context)
{
    // Callers must pass a layout context, because the page size is read from it through an
    // unchecked cast.
    const CQZ_Point& page = static_cast<CQZ_VFrameContext_S_Layout&>(context).GetPageSize();
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    // A paged layout offers no limit, so that the page's own size or the paper decides. Unpaged
    // layout offers the width of the context's page size and a height without end.
    SetAvailableSize(CQZ_Point(paged ? kUnbounded : page.GetX(), paged ? kUnbounded : kEndless));
    mPageFlags |= kSizeComputed;
    CQZ_Point size;
    ComputeContentSize(context, size, 0);
    // Each side is settled by itself, from the style, then the context's page size, then the
    // fallback. With no style size and a page size of 600 by 0 the page becomes 600 by 50.
    float width = size.GetX() > 0 ? size.GetX() : page.GetX();
    float height = size.GetY() > 0 ? size.GetY() : page.GetY();
    if (width <= 0)
        width = kFallbackWidth;
    if (height <= 0)
        height = kFallbackHeight;
    SetPreferredContentSize(CQZ_Point(width, height));
    SetContentRect(CQZ_Rect(0, 0, width, height));
    // A side that follows its content keeps the full offer here, so that the frames can grow;
    // FitToFrames sets its final measure after they are laid out. A fixed side offers just what
    // was computed.
    SetAvailableContentSize(CQZ_Point(HasBoxFlag(kWidthFollowsContent) ? GetAvailableSize().GetX() : width,
                                      HasBoxFlag(kHeightFollowsContent) ? GetAvailableSize().GetY() : height));
    ComputeBorderBox(context);
}

// Prepares the context for pouring, for both Layout and PlaceAfterLayout. The current page and its
// variables must be set before any frame is laid out, so that text showing a page number finds
// this page's number.
bool CQZ_VFrame_S_Box_S_Page::StartLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    PrefetchBackgroundImages(context);
    context.SetCurrentPage(this);
    context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kLeftPage, IsLeftPage());
    if (CQZ_VariableTable* variables = context.GetVariables())
        SetPageVariables(*variables);
    return true;
}

// Lays the page out from the context's cursor: it prepares the page, pours the body through the
// frames, closes the page with EndLayout, and then adds header and footer on paged layouts. The
// result tells whether the page is valid.
bool CQZ_VFrame_S_Box_S_Page::Layout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    SetFlag(kValid, false);
    // With no content left the page is not even prepared. It stays invalid and the caller gets
    // false.
    if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent))
        return false;
    PreparePage(child);
    StartLayout(child);
    if (CQZ_Content* root = GetContentRoot()) {
        CQZ_IntArray path;
        root->GetPath(path);
        // The page's path is that of the content root, and its index range counts the root's
        // children. LiesBefore joins the two to tell where the page ends.
        SetContentPath(path);
    }
    const CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
    // The page begins at the child where the cursor stands, or at the first child when there is no
    // cursor.
    const int32_t index = cursor ? cursor->GetIndex() : 0;
    SetIndexRange(index, index);
    LayoutPageFrames(child);
    SetIndexRange(GetFirstIndex(), GetLastIndex());
    SetFlag(kValid, true);
    EndLayout(child);
    pass.mPlacedCount += child.mPlacedCount;
    // The marks belong to the header and footer frames of the last layout. They go before
    // DropFramesShowingNothing collects new ones, and also when no header or footer follows.
    ForgetEndMarks();
    if (context.HasFlag(CQZ_VFrameContext::kPaged) && !IsCancelled(context)) {
        // Header and footer follow the body and use the same pass, whose header and footer names
        // win over those of the style.
        LayoutHeader(child);
        LayoutFooter(child);
        // Checked again because the work can be cancelled during the header or footer, and
        // half-finished frames must not be compared with those of the page before.
        if (!IsCancelled(context))
            ShareFramesShowingNothing();
    }
    SaveExtent(context);
    return HasFlag(kValid);
}

// Pours content through the page's frames in order until something stops it. Layout calls it with
// the body's context, and LayoutFeader calls it again over the same frames with a context of its
// own and another flow level.
void CQZ_VFrame_S_Box_S_Page::LayoutPageFrames(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    const int32_t count = GetChildCount();
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame* frame = GetChild(i);
        frame->Layout(pass);
        frame->SaveExtent(context);
        bool stop = context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent);
        // The request is cleared in either mode, so that it cannot stop a later page. Only a paged
        // layout ends the page for it; otherwise the next frame simply goes on.
        if (!stop && context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested)) {
            context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested, false);
            stop = paged;
        }
        if (!stop && context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped)) {
            // This mark says that the last child is not finished on this page. LiesBefore reads it
            // to avoid taking the page as wholly done.
            SetFlag(kStoppedInside, true);
            stop = true;
        }
        if (stop) {
            // The frames behind the stop may still hold content from an earlier layout, so they
            // are reset.
            ResetChildrenFrom(i + 1, pass);
            return;
        }
    }
}

void CQZ_VFrame_S_Box_S_Page::EndLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // This has to happen while the page is being closed, since the next page reads the name from
    // the context in its ChoosePageClass.
    if (context.HasFlag(CQZ_VFrameContext::kPaged))
        ChooseNextPageClass(pass);
    SetFlag(kLastFragment, ComputeIsLastFragment());
    context.SetCurrentPage(nullptr);
    SetIndexRange(GetFirstIndex(), GetLastIndex());
    // The page is fitted before its extent is saved, as fitting can change the rectangle that the
    // extent is taken from.
    FitToFrames(pass);
    SaveExtent(context);
}

void CQZ_VFrame_S_Box_S_Page::ChooseNextPageClass(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // A name that the content put into the pass wins over the page name in the page's style. If
    // neither gives one, an empty name is left and the next page takes the default class.
    if (!pass.mNextPageName.IsEmpty()) {
        context.SetPageTemplateName(pass.mNextPageName);
        return;
    }
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    context.SetPageTemplateName(layout ? layout->mPageName : CQZ_String());
}

void CQZ_VFrame_S_Box_S_Page::FitToFrames(CQZ_VLayoutPass& pass)
{
    const bool height = HasBoxFlag(kHeightFollowsContent);
    const bool width = HasBoxFlag(kWidthFollowsContent);
    if (!height && !width)
        return;
    float bottom = 0;
    float right = 0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        const CQZ_Rect& rect = GetChild(i)->GetRect();
        bottom = std::max(bottom, rect.GetBottom());
        right = std::max(right, rect.GetRight());
    }
    const CQZ_Rect& content = GetContentRect();
    // The width never falls below the preferred width, but the height may shrink: frames ending at
    // 310 and 480 give a height of 480, and a right edge of 500 with a preferred width of 600
    // gives 600. A side that does not follow its content stays.
    SetContentRect(CQZ_Rect(content.GetX(), content.GetY(),
                            width ? std::max(right, GetPreferredContentSize().GetX()) : content.GetWidth(),
                            height ? bottom : content.GetHeight()));
    ComputeBorderBox(*pass.mLayoutContext);
}

// ---- Header and footer ----

void CQZ_VFrame_S_Box_S_Page::LayoutHeader(CQZ_VLayoutPass& pass)
{
    LayoutFeader(pass, true);
}

void CQZ_VFrame_S_Box_S_Page::LayoutFooter(CQZ_VLayoutPass& pass)
{
    LayoutFeader(pass, false);
}

// Finds the template for this side of the page, takes over or makes its block, and lays that block
// out in the page's frames of the header or footer flow. The template name comes from the pass
// first and from the page's style second.
void CQZ_VFrame_S_Box_S_Page::LayoutFeader(CQZ_VLayoutPass& pass, bool header)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    std::shared_ptr<CQZ_Content_S_Block_S_Feader>& block = header ? moHeader : moFooter;
    CQZ_String name = header ? pass.mHeaderName : pass.mFooterName;
    if (name.IsEmpty()) {
        const bool left = IsLeftPage();
        if (const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context)) {
            if (header)
                name = left ? layout->mHeaderLeft : layout->mHeaderRight;
            else
                name = left ? layout->mFooterLeft : layout->mFooterRight;
        }
    }
    // The old block and its fixed mark go before any early return, so that a page whose header was
    // taken away does not keep the earlier one or offer it to the next page.
    block.reset();
    mPageFlags &= static_cast<uint8_t>(~(header ? kFixedHeader : kFixedFooter));
    if (name.IsEmpty() || name.EqualNoCase(kNoTemplate))
        return;
    CQZ_CSSStyleSheet* sheet = GetStyleSheet(context);
    CQZ_CSSDefinition* definition = sheet ? sheet->FindTemplate(name.GetText()) : nullptr;
    if (!definition) {
        const CQZ_String pageClass = moPageDefinition ? moPageDefinition->GetName() : CQZ_String();
        ShowStyleMessage(context, header ? kUndefinedHeaderMessage : kUndefinedFooterMessage, pageClass.GetText(),
                         name.GetText());
        return;
    }
    // A block taken over is marked fixed here as well, which lets the page after this one take it
    // over in turn. MakeFeader sets the mark itself for a new block.
    block = FixedFeaderBefore(definition, header);
    if (block)
        mPageFlags |= header ? kFixedHeader : kFixedFooter;
    else
        block = MakeFeader(context, definition, header);
    // A block without children has nothing to lay out, and a cancelled pass must not start on it.
    if (IsCancelled(context) || block->GetChildCount() == 0)
        return;
    // The header runs in a context of its own, so its cursors and stop flags do not disturb the
    // body's context, from which the next page goes on.
    CQZ_VFrameContext_S_Layout own(context.GetDocumentContext());
    CopyContextSettings(context, own);
    // The flow level picks the page frames this pass fills. DropFramesShowingNothing is given the
    // same level, so it touches only the frames that belong to this pass.
    own.SetFlowLevel(header ? CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader : CQZ_VFrame_S_Box_S_PageFrame::kFlowFooter);
    own.PushRoot(block.get());
    CQZ_VLayoutPass feader;
    feader.mLayoutContext = &own;
    LayoutPageFrames(feader);
    DropFramesShowingNothing(own, own.GetFlowLevel());
}

void CQZ_VFrame_S_Box_S_Page::DropFramesShowingNothing(CQZ_VFrameContext& context, int32_t flow)
{
    ForFlowFrames(*this, flow, [this, &context](CQZ_VFrame_S_Box_S_PageFrame& frame) {
        // Only a frame with a single child can be emptied, as a second child would mean more than
        // one empty paragraph.
        if (frame.GetChildCount() != 1 || !ShowsNothing(*frame.GetChild(0), context))
            return;
        CQZ_Rect clip(0.0f, 0.0f, frame.GetContentRect().GetWidth(), frame.GetContentRect().GetHeight());
        // The clip starts as the frame's own content rectangle at 0, 0 and is moved into the
        // page's coordinates, because the marks are kept by the page and not by the frame.
        frame.ContentToPageContent(clip);
        const CQZ_VMarkerGlyph* marks =
            CQZ_VMarkerGlyph::TakeEndMark(*QZ_FrameOfKind<CQZ_VFrame_S_Text>(frame.GetChild(0)), context, clip, moEndMarks);
        // Without a mark taken over, the text frame has to stay.
        if (!marks)
            return;
        // TakeEndMark was given the marks so far, and its result takes their place. Only after
        // that may the text frame be deleted, since the mark is made from it.
        moEndMarks = marks;
        frame.DeleteChildrenFrom(0);
    });
}

void CQZ_VFrame_S_Box_S_Page::ShareFramesShowingNothing()
{
    // The page before must be laid out already, as its frames serve as the pattern.
    for (const int32_t flow :
         {CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader, CQZ_VFrame_S_Box_S_PageFrame::kFlowFooter}) {
        ForFlowFrames(*this, flow, [this](CQZ_VFrame_S_Box_S_PageFrame& frame) {
            auto* twin = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_PageFrame>(GetTwinBefore(frame));
            if (!twin || !frame.CouldBe(*twin))
                return;
            // The cast holds because GetTwinBefore found a twin only after checking that every
            // parent on the way is a box.
            auto& holder = static_cast<CQZ_VFrame_S_Box&>(*frame.GetParent());
            holder.ShareChildAt(holder.GetChildIndex(&frame), *twin);
        });
    }
}

void CQZ_VFrame_S_Box_S_Page::ForgetEndMarks()
{
    CQZ_VMarkerGlyph::Release(moEndMarks);
    // Cleared because the destructor releases the pointer too, and one mark must not be released
    // twice.
    moEndMarks = nullptr;
}

// Calls visit for the page frames of one flow, at any depth. A frame divided into sub-frames is
// only walked through and not visited itself, and a child that is not a page frame is passed over
// with all it holds.
template <typename Visit>
void CQZ_VFrame_S_Box_S_Page::ForFlowFrames(CQZ_VFrame_S_Box& box, int32_t flow, const Visit& visit)
{
    for (int32_t i = 0; i < box.GetChildCount(); ++i) {
        auto* frame = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_PageFrame>(box.GetChild(i));
        if (!frame)
            continue;
        if (frame->HasBoxFlag(kSubFrameChildren))
            ForFlowFrames(*frame, flow, visit);
        else if (frame->GetFlow() == flow)
            visit(*frame);
    }
}

// Only a fixed block of the same template: one that shows a page number differs on every page.
std::shared_ptr<CQZ_Content_S_Block_S_Feader> CQZ_VFrame_S_Box_S_Page::FixedFeaderBefore(
    const CQZ_CSSDefinition* definition, bool header) const
{
    const CQZ_VFrame_S_Box_S_Page* before = moHost ? moHost->GetPageBefore(this) : nullptr;
    // The fixed mark stands only on a block that was matched to the end and shows no variables, so
    // the same object can serve this page too.
    if (!before || !(before->mPageFlags & (header ? kFixedHeader : kFixedFooter)))
        return nullptr;
    const std::shared_ptr<CQZ_Content_S_Block_S_Feader>& block = header ? before->moHeader : before->moFooter;
    // Templates are compared by address, so the block must come from the very same definition.
    return block && block->GetTemplate() == definition ? block : nullptr;
}

std::shared_ptr<CQZ_Content_S_Block_S_Feader> CQZ_VFrame_S_Box_S_Page::MakeFeader(CQZ_VFrameContext_S_Layout& context,
                                                                                 CQZ_CSSDefinition* definition,
                                                                                 bool header)
{
    std::shared_ptr<CQZ_Content_S_Block_S_Feader> block(
        static_cast<CQZ_Content_S_Block_S_Feader*>(QZ_CreateContent(CQZ_Content_S_Block_S_Feader::kType)));
    block->SetSelectorName(header ? L"HEADER" : L"FOOTER");
    block->SetTemplate(definition);
    // The template must be set before the match, and only after the match is it known whether the
    // block shows variables.
    block->MatchFeader(context);
    // A cancelled match may have missed a variable, so such a block is never marked fixed and the
    // next page makes its own.
    if (!IsCancelled(context) && !block->ShowsVariables())
        mPageFlags |= header ? kFixedHeader : kFixedFooter;
    return block;
}

void CQZ_VFrame_S_Box_S_Page::CopyContextSettings(CQZ_VFrameContext_S_Layout& from, CQZ_VFrameContext_S_Layout& to) const
{
    to.CopyFrom(from);
    to.SetSecondFactors(from.GetSecondFactors());
    to.SetScale(from.GetScaleX(), from.GetScaleY());
    // Goes through the eight bits from 1 to 128; the next shift gives 256, which is 0 in eight
    // bits and ends the loop. Each chosen flag is set or cleared to match, and flags outside the
    // mask stay as they are.
    for (uint8_t bit = 1; bit != 0; bit = static_cast<uint8_t>(bit << 1)) {
        if (kFeaderContextFlags & bit)
            to.SetFlag(static_cast<CQZ_VFrameContext::ContextFlag>(bit), (from.GetContextFlags() & bit) != 0);
    }
    to.SetFlag2(CQZ_VFrameContext::kPageWidthFromStyle, from.HasFlag2(CQZ_VFrameContext::kPageWidthFromStyle));
    for (auto flag : {CQZ_VFrameContext_S_Layout::kShowHiddenOnScreen, CQZ_VFrameContext_S_Layout::kHideHiddenOnPrinter})
        to.SetShowFlag(flag, from.HasShowFlag(flag));
    // The header needs the body's variables, where StartLayout has put this page's number.
    to.SetVariables(from.GetVariables());
    to.SetPageSize(from.GetPageSize());
    to.ShareMessagesWith(from);
}

// ---- Update ----

bool CQZ_VFrame_S_Box_S_Page::SkipsPagesBefore(int32_t code)
{
    switch (code) {
    case CQZ_LayoutUpdate::kPasted:
    case CQZ_LayoutUpdate::kTypedCharacters:
    case CQZ_LayoutUpdate::kTypedLetters:
    case CQZ_LayoutUpdate::kBackgroundContinuation:
    case CQZ_LayoutUpdate::kBlockChanged:
    case CQZ_LayoutUpdate::kRelayoutFromPage:
    case CQZ_LayoutUpdate::kDeletedInParagraph:
    case CQZ_LayoutUpdate::kRangeRelayout:
        return true;
    default:
        return false;
    }
}

bool CQZ_VFrame_S_Box_S_Page::LiesBefore(const CQZ_IntArray& start) const
{
    // The start must come after the page's last child: with the root's path and last index 7, a
    // start at child 9 lies behind the page. A page that stopped inside a child does not count,
    // since that child goes on, nor does the last page, since nothing follows to take up the
    // change.
    return !HasFlag(kStoppedInside) && !HasFlag(kLastFragment) &&
           start.Compare(PathPlus(GetContentPath(), GetLastIndex())) == CQZ_IntArray::kAfter;
}

namespace {

bool IsInside(const CQZ_Content* content, const CQZ_Content* root)
{
    // The root counts as inside itself. Null content, or content of another tree, runs up to null
    // and gives false.
    while (content && content != root)
        content = content->GetParent();
    return content != nullptr;
}

// The path after the last character that a text frame of the root's content holds at or below the
// frame, searched from its last flow child back; false where it holds none. A running header's text
// is content of its own and a positioned frame may hold content from anywhere: both are passed over.
// An update walks the pages an edit changed before it lays them out again, and a frame at or after the
// edit's start may name an element the edit removed: given that start as `reach`, such a frame answers
// by its path alone, which tells the page's flow reaches the edit, and its element is never read.
bool LastFlowCharacter(const CQZ_VFrame& frame, const CQZ_Content* root, const CQZ_IntArray* reach, CQZ_IntArray& path)
{
    if (frame.IsText()) {
        CQZ_IntArray at = frame.GetContentPath();
        at.Append(frame.GetLastIndex());
        // True when the edit does not start after this frame's end. It is tested before IsInside,
        // so that an element the edit may have removed is not read.
        const bool reachesEdit = reach && reach->Compare(at) != CQZ_IntArray::kAfter;
        if (!reachesEdit && !IsInside(frame.GetContent(), root))
            return false;
        // The path is written only on success, so after false the caller's path is untouched.
        path = std::move(at);
        return true;
    }
    if (!frame.IsBox())
        return false;
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(frame);
    // Searching backwards makes the first hit the last character in the flow. Children that are
    // not valid are passed over, as their positions may be out of date.
    for (int32_t i = box.GetChildCount() - 1; i >= 0; --i) {
        const CQZ_VFrame* child = box.GetChild(i);
        const int32_t layer = child->GetLayer();
        if (child->HasFlag(CQZ_VFrame::kValid) && layer != CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader &&
            layer != CQZ_VFrame_S_Box_S_PageFrame::kFlowFooter && LastFlowCharacter(*child, root, reach, path))
            return true;
    }
    return false;
}

} // namespace

bool CQZ_VFrame_S_Box_S_Page::FlowEndsBefore(const CQZ_IntArray& path) const
{
    // The plain test comes first. The walk through the frames is needed for a page that stopped
    // inside a child, where the child index alone cannot tell on which side of the edit the page
    // ends.
    if (LiesBefore(path))
        return true;
    CQZ_IntArray last;
    // The path is also the reach: a frame at or behind the edit returns its own end, the
    // comparison then fails, and the page counts as reached.
    return !HasFlag(kLastFragment) && LastFlowCharacter(*this, GetContentRoot(), &path, last) &&
           path.Compare(last) == CQZ_IntArray::kAfter;
}

bool CQZ_VFrame_S_Box_S_Page::FindLastFlowCharacter(CQZ_IntArray& path) const
{
    // Without a reach every text frame's element is read, so this may be called only while the
    // content the frames name still exists.
    return LastFlowCharacter(*this, GetContentRoot(), nullptr, path);
}

// A page whose flow ends inside a child of the content root hands the next page no cursors to go on
// inside it with: only an update whose next page takes up its own frames' first indices passes it.
// One that lays the next page out anew from the pass (a relayout from the page) passes only the
// pages lying wholly before its start, after which the next page starts at the next child.
bool CQZ_VFrame_S_Box_S_Page::SkipsPage(CQZ_LayoutUpdate& update, CQZ_VFrameContext_S_Layout& context) const
{
    const CQZ_IntArray& start = update.GetStartPosition().GetRange().GetStart();
    if (LiesBefore(start)) {
        // The next page starts at the child after this page's last one: with last index 7 the
        // cursor goes to 8.
        context.SetCursorIndex(GetLastIndex() + 1);
        return true;
    }
    if (update.GetCode() == CQZ_LayoutUpdate::kRelayoutFromPage || !FlowEndsBefore(start))
        return false;
    // Here the last child goes on over the page's end, so the cursor stays on it: with last index
    // 7 the next page resumes in child 7.
    context.SetCursorIndex(GetLastIndex());
    return true;
}

// Brings the page up to date after an edit. A page ahead of the edit is passed over, a relayout
// from the page marks this page invalid and drops those after it, and otherwise FinishLayout goes
// through its frames. The old rectangle is kept to find what must be redrawn.
bool CQZ_VFrame_S_Box_S_Page::PlaceAfterLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    CQZ_Content* root = GetContentRoot();
    if (!update || !root)
        return HasFlag(kValid);
    const CQZ_Rect before = GetRect();
    CQZ_ContentSelection& start = update->GetStartPosition();
    // The start is worked out against this page's root and child range first, because SkipsPage
    // reads it.
    start.ComputeFor(*root);
    start.SetChildRange(GetFirstIndex(), GetLastIndex());
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    if (paged && SkipsPagesBefore(update->GetCode()) && SkipsPage(*update, context)) {
        update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, true);
        return HasFlag(kValid);
    }
    if (paged && update->GetCode() == CQZ_LayoutUpdate::kRelayoutFromPage) {
        if (update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects))
            update->AddDirtyRect(before);
        // The page is not laid out here. It is left invalid and the result is false, while its old
        // area is noted for redrawing.
        SetFlag(kValid, false);
        update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
        return false;
    }
    update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, false);
    // The cursor goes back to the page's first child, since updating the page begins at its top.
    context.SetCursorIndex(GetFirstIndex());
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    StartLayout(child);
    // Both offsets are taken before the frames are updated, so the origin can be moved back by
    // exactly the same amounts even if the page's rectangle changes meanwhile.
    const float dx = GetRect().GetX() + GetContentRect().GetX();
    const float dy = GetRect().GetY() + GetContentRect().GetY();
    context.MoveOrigin(dx, dy);
    if (moPageDefinition)
        context.SetPageTemplateName(moPageDefinition->GetName());
    FinishLayout(child);
    context.MoveOrigin(-dx, -dy);
    if (!update->HasFlag(CQZ_LayoutUpdate::kUpdateEndsHere))
        EndLayout(child);
    if (update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects)) {
        const CQZ_Rect& now = GetRect();
        if (now.GetHeight() != before.GetHeight()) {
            // Only the strip between the old and the new bottom edge is redrawn: from 500 to 620
            // it starts at 500 and is 120 high. It reaches one unit past the page on both sides.
            const float top = before.GetBottom() < now.GetBottom() ? before.GetBottom() : now.GetBottom();
            const float bottom = before.GetBottom() < now.GetBottom() ? now.GetBottom() : before.GetBottom();
            update->AddDirtyRect(CQZ_Rect(now.GetX() - 1, top, now.GetWidth() + 2, bottom - top));
        }
        if (now.GetWidth() != before.GetWidth()) {
            // The same for the right edge, whether the page grew or shrank.
            const float left = before.GetRight() < now.GetRight() ? before.GetRight() : now.GetRight();
            const float right = before.GetRight() < now.GetRight() ? now.GetRight() : before.GetRight();
            update->AddDirtyRect(CQZ_Rect(left, now.GetY() - 1, right - left, now.GetHeight() + 2));
        }
    }
    return HasFlag(kValid);
}

// Goes through the frames for the running update. Each one is placed again, or laid out in full
// once the pages after are to be dropped, and the checks that follow decide whether the page ends
// there.
void CQZ_VFrame_S_Box_S_Page::FinishLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update)
        return;
    CQZ_ContentSelection& start = update->GetStartPosition();
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    const bool collect = update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects);
    const CQZ_Rect previous = GetPreviousRect();
    const int32_t count = GetChildCount();
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame* frame = GetChild(i);
        // Cleared ahead of each frame, so that the value PlaceAfterLayout reads afterwards does
        // not come from an earlier frame.
        update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, false);
        // Headers and footers are not part of the body's flow, and an update leaves their frames
        // alone.
        if (frame->GetLayer() == CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader ||
            frame->GetLayer() == CQZ_VFrame_S_Box_S_PageFrame::kFlowFooter)
            continue;
        // An earlier frame or page has set this once its content moved. What the later frames held
        // no longer fits, so they are poured anew.
        if (update->HasFlag(CQZ_LayoutUpdate::kDropFollowingPages))
            frame->Layout(pass);
        else
            frame->PlaceAfterLayout(pass);
        frame->SaveExtent(context);
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent)) {
            SetFlag(kStoppedInside, false);
            // The content ended in this frame, so the ones behind it must not keep old content.
            ResetChildrenFrom(i + 1, pass);
            break;
        }
        if (update->HasFlag(CQZ_LayoutUpdate::kStopAfterKeptPage)) {
            SetFlag(kStoppedInside, false);
            break;
        }
        if (context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested)) {
            // As in LayoutPageFrames, the request is used up in both modes and ends the page only
            // when paged. The pages after it are then made anew.
            context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested, false);
            if (paged) {
                ResetChildrenFrom(i + 1, pass);
                update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
                SetFlag(kStoppedInside, false);
                break;
            }
        }
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped)) {
            SetFlag(kStoppedInside, true);
            ResetChildrenFrom(i + 1, pass);
            break;
        }
        // The edit has been dealt with in this frame. The loop goes on, and unless only pictures
        // were resized, the flag set here makes the remaining frames lay out in full.
        if (start.HasFlag(CQZ_ContentSelection::kDone)) {
            if (update->GetCode() != CQZ_LayoutUpdate::kPicturesResized)
                update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
            if (collect) {
                // The earlier rectangle is moved by the context's origin, which PlaceAfterLayout
                // has set to the page's content corner.
                const CQZ_Point& origin = context.GetOrigin();
                update->AddDirtyRect(CQZ_Rect(previous.GetX() + origin.GetX(), previous.GetY() + origin.GetY(),
                                              previous.GetWidth(), previous.GetHeight()));
            }
            SetFlag(kStoppedInside, false);
        }
    }
    // A page that filled up has the pages after it made anew from where it now ends.
    if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull)) {
        SetFlag(kStoppedInside, false);
        if (paged) {
            update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
        }
    }
}

// Narrows the band by the floats of each frame up to the current one. A change made by one frame
// carries over to the next, and with no current frame all of them are asked.
void CQZ_VFrame_S_Box_S_Page::FitBesideFloats(CQZ_VLayoutPass& pass, CQZ_Rect& band)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_VFrame* current = context.GetCurrentPageFrame();
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame* frame = GetChild(i);
        const CQZ_Rect& rect = frame->GetRect();
        const float dx = rect.GetX() + frame->GetContentRect().GetX();
        const float dy = rect.GetY() + frame->GetContentRect().GetY();
        // The band is moved into the frame's content coordinates and back afterwards: with the
        // frame at 20 and its content at 5, a band at 100 is handed over as 75 and returns to 100
        // if the frame leaves it alone.
        band = CQZ_Rect(band.GetX() - dx, band.GetY() - dy, band.GetWidth(), band.GetHeight());
        frame->FitBesideFloats(pass, band);
        band = CQZ_Rect(band.GetX() + dx, band.GetY() + dy, band.GetWidth(), band.GetHeight());
        if (frame == current)
            break;
    }
}

// What the page draws: its paper, its shadow when paged, and its frames. The width it offers its
// content (kUnbounded) is no part of it, as it is of a frame that draws across what it is offered.
void CQZ_VFrame_S_Box_S_Page::GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent)
{
    extent = GetRect();
    // A negative inset makes the rectangle larger, by one unit on each side.
    extent.Inset(-1.0f);
    extent.RoundOut();
    UniteChildExtents(extent);
    // The shadow is added after the frames are united, to the right and below only.
    if (context.HasFlag(CQZ_VFrameContext::kPaged))
        extent = CQZ_Rect(extent.GetX(), extent.GetY(), extent.GetWidth() + kShadow, extent.GetHeight() + kShadow);
}

// Trims and packs the text of every frame under the page and returns how many text frames were
// packed. The walk keeps its own stack instead of calling itself, so deep nesting costs no call
// depth. The order of the frames does not matter to the count.
int32_t CQZ_VFrame_S_Box_S_Page::PackText()
{
    int32_t packed = 0;
    std::vector<CQZ_VFrame*> pending{this};
    while (!pending.empty()) {
        CQZ_VFrame* frame = pending.back();
        pending.pop_back();
        // A list marker's frame hangs off its element's frame, outside the children.
        if (CQZ_VFrame* prefix = frame->GetPrefixFrame())
            pending.push_back(prefix);
        if (frame->IsText()) {
            auto* text = static_cast<CQZ_VFrame_S_Text*>(frame);
            // Every text frame is trimmed, but only one whose PackLines reports success is
            // counted.
            text->TrimLines();
            packed += text->PackLines() ? 1 : 0;
            continue;
        }
        if (!frame->IsBox())
            continue;
        auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
        box->TrimChildren();
        for (int32_t i = 0; i < box->GetChildCount(); ++i)
            pending.push_back(box->GetChild(i));
    }
    return packed;
}
