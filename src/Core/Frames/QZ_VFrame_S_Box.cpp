// CQZ_VFrame_S_Box: the child lists and the answers a box gives from its children: indices, fragments, metrics, extent, floats, visits and z-order.
#include "QZ_VFrame_S_Box.h"

#include <algorithm>
#include <vector>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VMarkerGlyph.h"

// A box is made for every element around the text on every page it reaches.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_VFrame_S_Box) <= 128, "a box grew past its pool size");

// The placing frame's ancestors, found once for a whole walk of the flow's floats. The walk asks at
// every floating child whether it holds the placing frame, and walking up for each answer made a
// placement under deep nesting cost floats x depth. A walk moves no frame, so what its first
// question finds stands until the walk ends; the outermost box of the walk keeps it in the pass.
// The list goes back to the layout context for the next walk: a placement under deep nesting is
// short, and a new list grown for each one spent most of the layout in the heap. (Not a thread_local:
// with this toolchain a thread_local's destructor runs on storage already freed at thread exit.)
class CQZ_VPlacingAncestors
{
public:
    // Registers itself only when no walk for the same placing frame is running. A nested box's
    // object therefore stays idle, and its questions go to the list of the outermost one.
    explicit CQZ_VPlacingAncestors(CQZ_VLayoutPass& pass) : mPass(pass), mPlacing(pass.mPlacingFrame), mOuter(pass.mPlacingAncestors)
    {
        if (!mOuter || mOuter->mPlacing != mPlacing)
            pass.mPlacingAncestors = this;
    }
    // A copy would put the pass's pointer back a second time, so there is none.
    CQZ_VPlacingAncestors(const CQZ_VPlacingAncestors&) = delete;
    CQZ_VPlacingAncestors& operator=(const CQZ_VPlacingAncestors&) = delete;
    // Walks end in the reverse order of their start, so putting the outer one back is right for
    // both cases: for an idle nested object the pass already points there. The list is handed back
    // only if a question made this object take it.
    ~CQZ_VPlacingAncestors()
    {
        mPass.mPlacingAncestors = mOuter;
        if (mFound && mPass.mLayoutContext)
            mAncestors.swap(mPass.mLayoutContext->GetSpareAncestors());
    }

    // Whether the child is the placing frame or holds it, answered by the walk that is running.
    static bool HoldsPlacing(const CQZ_VFrame& child, const CQZ_VLayoutPass& pass)
    {
        if (!pass.mPlacingFrame)
            return false;
        if (&child == pass.mPlacingFrame)
            return true;
        CQZ_VPlacingAncestors* walk = pass.mPlacingAncestors;
        // With no walk running for this placing frame the climb is done directly; the answer is
        // the same, only slower.
        if (!walk || walk->mPlacing != pass.mPlacingFrame)
            return pass.mPlacingFrame->IsDescendantOf(&child);
        return walk->Contains(&child);
    }

private:
    // The same frames IsDescendantOf walks past: up to the first one owned by a line.
    bool Contains(const CQZ_VFrame* frame)
    {
        // Built at the first question, so a walk that meets no floating child pays nothing for it.
        if (!mFound) {
            if (mPass.mLayoutContext)
                mAncestors.swap(mPass.mLayoutContext->GetSpareAncestors());
            // The spare list may still hold frames of an earlier walk; clearing drops them and
            // keeps the storage.
            mAncestors.clear();
            // The placing frame itself is not listed, since HoldsPlacing has answered for it
            // already. With P in box B in page G the list is B and G; if B is owned by a line, the
            // climb stops there and the list is B alone.
            for (const CQZ_VFrame* f = mPlacing; !f->IsInlineOwned() && f->GetParent();) {
                f = f->GetParent();
                mAncestors.push_back(f);
            }
            // Sorted by address, which the binary search below depends on.
            std::sort(mAncestors.begin(), mAncestors.end());
            mFound = true;
        }
        return std::binary_search(mAncestors.begin(), mAncestors.end(), frame);
    }

    CQZ_VLayoutPass& mPass;
    // Kept to recognise a walk that was started for another frame, whose list must not answer for
    // this one.
    const CQZ_VFrame* mPlacing;
    // Null for the outermost walk; otherwise what the pass pointed to when this one began.
    CQZ_VPlacingAncestors* mOuter;
    std::vector<const CQZ_VFrame*> mAncestors;
    bool mFound = false;
};

namespace {

bool IsTableKind(const CQZ_VFrame& frame)
{
    // Table parts are not among these, though GetRuns does treat them like tables and rows.
    int32_t kind = frame.GetKind();
    return kind == kFrameKindTable || kind == kFrameKindTableRow || kind == kFrameKindTableCell;
}

bool HasBottomBorderOrPadding(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = frame.GetBoxStyle(context);
    return box && (box->GetBorder().mBottom.mWidth.mNumber != 0.0f || box->mPadding.mBottom.mNumber != 0.0f);
}

// The child's element index in its parent element (the last entry of its content path).
int32_t ElementIndexOf(const CQZ_VFrame& child)
{
    // A path without entries, as for an element with no parent, gives -1, which sorts before every
    // real index.
    const CQZ_IntArray& path = child.GetContentPath();
    return path.GetSize() > 0 ? path[path.GetSize() - 1] : -1;
}

// A content frame of an element that has a parent: the first child of a box in element order.
bool ShowsElementChild(const CQZ_VFrame& child)
{
    return child.IsContentFrame() && child.GetContentPath().GetSize() > 0;
}

// Whether `next` shows a child of the same element as `previous`, at the same index or after it.
bool FollowsInElementOrder(const CQZ_VFrame& previous, const CQZ_VFrame& next)
{
    if (!ShowsElementChild(next))
        return false;
    const CQZ_IntArray& before = previous.GetContentPath();
    const CQZ_IntArray& after = next.GetContentPath();
    const int32_t last = after.GetSize() - 1;
    if (before.GetSize() != after.GetSize())
        return false;
    for (int32_t i = 0; i < last; ++i)
        if (before[i] != after[i])
            return false;
    // Equal indices pass because fragments of one element may follow each other. After path 2,0,3
    // both 2,0,3 and 2,0,5 are accepted; 2,0,2 and 2,1,5 are not.
    return after[last] >= before[last];
}

bool IsLastChildElement(CQZ_Content* element)
{
    CQZ_Content* parent = element ? element->GetParent() : nullptr;
    return parent && element->GetIndex() == parent->GetChildCount() - 1;
}

// A child is taken with a float's rectangle when it floats and no line of this pass owns it.
bool IsFloatOutsideLine(const CQZ_VFrame& child, const CQZ_VLayoutPass& pass)
{
    // In a pass without a line, every floating child is taken with its rectangle.
    return child.HasFlag(CQZ_VFrame::kFloating) && (!pass.mLine || child.GetLine() != pass.mLine);
}

bool IsFloatChild(const CQZ_VFrame& child)
{
    return child.HasFlag(CQZ_VFrame::kFloating) || child.HasFlag(CQZ_VFrame::kHoldsFloats);
}

bool IsPlacingOrAncestor(const CQZ_VFrame& child, const CQZ_VLayoutPass& pass)
{
    return CQZ_VPlacingAncestors::HoldsPlacing(child, pass);
}

bool BelongsToPlacing(const CQZ_VFrame& child, const CQZ_VLayoutPass& pass)
{
    // Either the child shows the element being placed, or it is not bound to its own element and
    // so concerns everyone.
    return child.GetContent() == pass.mPlacingElement || !child.HasFlag(CQZ_VFrame::kBoundToElement);
}

// The rectangle moved into the child's content coordinates, handed to `step`, and moved back.
template <typename Step>
void InChildCoordinates(const CQZ_VFrame& child, CQZ_Rect& rect, Step step)
{
    // The way out mirrors the way in, in reverse order, so whatever `step` changes in the
    // rectangle arrives in the caller's coordinates.
    child.FromOuter(rect);
    child.LocalToContent(rect);
    step();
    child.ContentToLocal(rect);
    child.ToOuter(rect);
}

// z-index of an out-of-flow child; auto counts as 0.
int32_t ZOf(CQZ_VFrame* child, CQZ_VFrameContext& context)
{
    CQZ_VZIndex z = child->GetZIndex(context);
    return z.mAuto ? 0 : z.mValue;
}

// Shell sort with the gaps 1, 4, 13, 40 ...: an entry moves back only past a strictly higher z-index.
void SortByZIndex(TQZ_ObjectArray<CQZ_VFrame>& list, CQZ_VFrameContext& context)
{
    // For 20 entries the gap grows 1, 4, 13 and stops, as 40 exceeds 20; integer division then
    // gives passes with 13, 4 and 1, and 1 / 3 = 0 ends the loop. Fewer than four entries get the
    // single pass with gap 1.
    const int32_t count = list.GetSize();
    int32_t gap = 1;
    while (gap * 3 + 1 <= count)
        gap = gap * 3 + 1;
    for (; gap >= 1; gap /= 3) {
        for (int32_t i = gap; i < count; ++i) {
            CQZ_VFrame* moving = list.GetAt(i);
            const int32_t z = ZOf(moving, context);
            int32_t j = i;
            while (j >= gap && z < ZOf(list.GetAt(j - gap), context)) {
                list.SetAt(j, list.GetAt(j - gap));
                j -= gap;
            }
            list.SetAt(j, moving);
        }
    }
}

} // namespace

// The child list deletes the children; only a sub-frame box may hold one that others hold too.
CQZ_VFrame_S_Box::~CQZ_VFrame_S_Box()
{
    // Shared children must leave the list before it is destroyed, or it would delete boxes that
    // others still hold. Going from the end, a removal shifts no index still to be visited.
    if (!HasBoxFlag(kSubFrameChildren))
        return;
    for (int32_t i = GetChildCount() - 1; i >= 0; --i) {
        if (LetGoOfShared(*GetChild(i)))
            moChildren.RemoveAt(i);
    }
}

const TQZ_ObjectArray<CQZ_VFrame>& CQZ_VFrame_S_Box::GetBackList() const
{
    // One empty list serves the boxes without a rare record, so reading does not create a record.
    static const TQZ_ObjectArray<CQZ_VFrame> kNone{false};
    return moRare ? moRare->mBack : kNone;
}

const TQZ_ObjectArray<CQZ_VFrame>& CQZ_VFrame_S_Box::GetFrontList() const
{
    static const TQZ_ObjectArray<CQZ_VFrame> kNone{false};
    return moRare ? moRare->mFront : kNone;
}

void CQZ_VFrame_S_Box::AppendChild(CQZ_VFrame* child)
{
    child->SetParent(this);
    const int32_t count = GetChildCount();
    // Judged against the last child before the new one is added. The flag allows search by
    // halving, so one child out of order drops it: after 1, 3, 2 a following 4 does not bring it
    // back. An empty box starts afresh.
    const bool inOrder = count == 0 ? ShowsElementChild(*child)
                                    : HasBoxFlag(kChildrenInOrder) && FollowsInElementOrder(*GetChild(count - 1), *child);
    SetBoxFlag(kChildrenInOrder, inOrder);
    moChildren.Add(child);
    // `count` is now the new child's index, and the summary of its run no longer covers the run.
    if (CQZ_VChildRuns* runs = moRare ? moRare->moRuns.get() : nullptr)
        runs->ForgetChild(count);
    // Comes after the add, because ChildFloatsChanged looks the child up in the list.
    if (IsFloatChild(*child))
        ChildFloatsChanged(*child);
}

std::vector<int32_t> CQZ_VFrame_S_Box::GetFloatChildIndices() const
{
    return moRare ? moRare->mFloatChildren : std::vector<int32_t>();
}

CQZ_VFrame_S_Box::SRare::~SRare() = default;

float CQZ_VFrame_S_Box::GetAlignOffset() const
{
    return moRare ? moRare->mAlignOffset : 0.0f;
}

void CQZ_VFrame_S_Box::SetAlignOffset(float offset)
{
    // A zero offset creates no record, since GetAlignOffset already answers 0 without one.
    if (moRare || offset != 0.0f)
        GetRare().mAlignOffset = offset;
}

// Const because const readers such as GetRuns create the record too; what it holds beside the
// children is made on demand.
CQZ_VFrame_S_Box::SRare& CQZ_VFrame_S_Box::GetRare() const
{
    if (!moRare)
        moRare = std::make_unique<SRare>();
    return *moRare;
}

CQZ_CSSElementStyle& CQZ_VFrame_S_Box::MakeOwnDeclarations()
{
    SRare& rare = GetRare();
    if (!rare.moOwnDeclarations)
        rare.moOwnDeclarations = std::make_unique<CQZ_CSSElementStyle>();
    return *rare.moOwnDeclarations;
}

// The child changing is almost always the last, the one being laid out.
void CQZ_VFrame_S_Box::ChildFloatsChanged(const CQZ_VFrame& child)
{
    int32_t index = GetChildCount() - 1;
    while (index >= 0 && GetChild(index) != &child)
        --index;
    if (index < 0)
        return; // not appended yet: AppendChild takes it in
    // Without a record there is no list the child could be taken out of, so none is made for it.
    if (!moRare && !IsFloatChild(child))
        return;
    std::vector<int32_t>& indices = GetRare().mFloatChildren;
    // The indices stay ascending and without duplicates; ForFloatChildrenBefore stops at the first
    // one past its end and would miss floats otherwise.
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    const bool listed = at != indices.end() && *at == index;
    if (IsFloatChild(child) && !listed)
        indices.insert(at, index);
    else if (!IsFloatChild(child) && listed)
        indices.erase(at);
}

void CQZ_VFrame_S_Box::DeleteChildrenFrom(int32_t index)
{
    // From the end, so the indices still to be deleted stay right; a negative start deletes all
    // children.
    for (int32_t i = GetChildCount() - 1; i >= index && i >= 0; --i)
        DeleteChildAt(i);
}

void CQZ_VFrame_S_Box::DeleteChildAt(int32_t index)
{
    CQZ_VFrame* child = GetChild(index);
    // The order matters: ForgetChildAt compares the index with the already shortened list, and it
    // needs the child alive to find it in the back and front lists. Only then is the child
    // deleted, unless another box still holds it.
    moChildren.RemoveAt(index);
    if (moRare)
        ForgetChildAt(index, *child);
    if (!HasBoxFlag(kSubFrameChildren) || !LetGoOfShared(*child))
        delete child;
}

bool CQZ_VFrame_S_Box::LetGoOfShared(CQZ_VFrame& child)
{
    if (!child.IsBox())
        return false;
    SRare* rare = static_cast<CQZ_VFrame_S_Box&>(child).moRare.get();
    if (!rare || rare->mOtherHolders == 0)
        return false;
    // The count is of holders beyond the first. A box held by three has 2: the first two to let go
    // bring it to 1 and 0 and get true, the third gets false and must delete the child.
    --rare->mOtherHolders;
    // The holders left name no parent rather than one that goes.
    if (child.GetParent() == this)
        child.SetParent(nullptr);
    return true;
}

// The child replaced is this box's own: it was made by the pass that shares the other.
void CQZ_VFrame_S_Box::ShareChildAt(int32_t index, CQZ_VFrame_S_Box& shared)
{
    CQZ_VFrame* own = GetChild(index);
    // Counted before it enters the list, so letting go of it later finds this holder. The shared
    // box keeps the parent it has.
    ++shared.GetRare().mOtherHolders;
    moChildren.SetAt(index, &shared);
    delete own;
}

bool CQZ_VFrame_S_Box::IsEmptyAs(const CQZ_VFrame_S_Box& other) const
{
    // Bare means no children and nothing in the rare record that belongs to children or to own
    // declarations. The align offset is compared apart, through its getter, so that a box without
    // a record equals one whose record says 0.
    const auto bare = [](const CQZ_VFrame_S_Box& box) {
        const SRare* rare = box.moRare.get();
        return box.GetChildCount() == 0 && (!rare || (rare->mBack.GetSize() == 0 && rare->mFront.GetSize() == 0 &&
                                                      !rare->moRuns && rare->mFloatChildren.empty() &&
                                                      !rare->moOwnDeclarations));
    };
    return bare(*this) && bare(other) && IsPlacedAs(other) && mBoxFlags == other.mBoxFlags &&
           GetPreferredContentSize().Equals(other.GetPreferredContentSize()) && mMaxBaseline == other.mMaxBaseline &&
           GetAlignOffset() == other.GetAlignOffset();
}

// Takes the child that was at the index out of the summaries and lists.
void CQZ_VFrame_S_Box::ForgetChildAt(int32_t index, const CQZ_VFrame& child)
{
    // Call only when the record exists and after the child has left the child list: an index equal
    // to the child count then means it was the last one.
    SRare& rare = *moRare;
    // A child taken from the end moves no other child: a rebuild that deletes a long tail from its end
    // forgets one run a child.
    if (rare.moRuns && index == GetChildCount())
        rare.moRuns->ForgetChild(index);
    else if (rare.moRuns)
        rare.moRuns->ForgetFrom(index);
    // The later indices move down by one. From 1, 4, 6, taking out child 4 leaves 1, 5, and taking
    // out child 2 leaves 1, 3, 5.
    std::vector<int32_t>& indices = rare.mFloatChildren;
    auto at = std::lower_bound(indices.begin(), indices.end(), index);
    if (at != indices.end() && *at == index)
        at = indices.erase(at);
    for (; at != indices.end(); ++at)
        --*at;
    // These lists point to children without being told of their end, so a child left in them would
    // be a dangling pointer.
    for (TQZ_ObjectArray<CQZ_VFrame>* list : {&rare.mBack, &rare.mFront}) {
        const int32_t found = list->Find(&child);
        if (found >= 0)
            list->RemoveAt(found);
    }
}

// The child asked about is most often the one just laid out, at the end; in element order the others
// are found by halving, and otherwise from the end.
int32_t CQZ_VFrame_S_Box::GetChildIndex(const CQZ_VFrame* child) const
{
    const int32_t count = GetChildCount();
    if (count > 0 && GetChild(count - 1) == child)
        return count - 1;
    if (HasBoxFlag(kChildrenInOrder) && child && ShowsElementChild(*child)) {
        const int32_t element = ElementIndexOf(*child);
        // Fragments of one element share its index, so each child with that index is compared
        // until the pointer matches.
        for (int32_t i = FirstChildFrom(element); i < count && ElementIndexOf(*GetChild(i)) == element; ++i)
            if (GetChild(i) == child)
                return i;
    }
    // Also reached when the halving found nothing; a null pointer or a frame that is no child ends
    // at -1.
    for (int32_t i = count - 1; i >= 0; --i)
        if (GetChild(i) == child)
            return i;
    return -1;
}

void CQZ_VFrame_S_Box::ChildExtentSaved(const CQZ_VFrame& child)
{
    CQZ_VChildRuns* runs = moRare ? moRare->moRuns.get() : nullptr;
    if (!runs)
        return;
    // The summaries are built from saved extents, so the run holding this child must be summed
    // again before its next use.
    const int32_t index = GetChildIndex(&child);
    if (index >= 0)
        runs->ForgetChild(index);
}

// Null tells the caller to go through the children one by one. Once made, the summaries stay in
// use even if the child count falls below kRunsFrom later.
CQZ_VChildRuns* CQZ_VFrame_S_Box::GetRuns() const
{
    if (moRare && moRare->moRuns)
        return moRare->moRuns.get();
    const int32_t kind = GetKind();
    if (GetChildCount() < kRunsFrom || kind == kFrameKindTable || kind == kFrameKindTableRow ||
        kind == kFrameKindTablePart)
        return nullptr;
    SRare& rare = GetRare();
    rare.moRuns = std::make_unique<CQZ_VChildRuns>();
    return rare.moRuns.get();
}

const CQZ_VChildRuns::SBlock& CQZ_VFrame_S_Box::GetCurrentBlock(CQZ_VChildRuns& runs, int32_t block) const
{
    CQZ_VChildRuns::SBlock& summary = runs.GetBlock(block);
    if (summary.mCurrent)
        return summary;
    // Emptied before summing, as the joins below only ever grow. The caller must have fitted the
    // blocks to the child count first; the last run may be shorter, hence the minimum.
    summary = CQZ_VChildRuns::SBlock();
    const int32_t end = std::min(GetChildCount(), (block + 1) * CQZ_VChildRuns::kBlockSize);
    for (int32_t i = block * CQZ_VChildRuns::kBlockSize; i < end; ++i) {
        const CQZ_VFrame& child = *GetChild(i);
        AddChildExtent(child, summary.mExtent, summary.mHoldsFloats);
        AddChildBounds(child, summary.mBounds);
        summary.mReach.Union(child.GetPreviousRect());
        summary.mHoldsAbsolute = summary.mHoldsAbsolute || child.IsAbsolute();
    }
    summary.mCurrent = true;
    return summary;
}

int32_t CQZ_VFrame_S_Box::FirstChildFrom(int32_t elementIndex) const
{
    // Starting at 0 makes a caller scan the whole list, which is slower but misses nothing.
    if (!HasBoxFlag(kChildrenInOrder))
        return 0;
    // Finds the first child at or after the element index. For children 0, 2, 2, 5 it gives 1 for
    // element 2, 3 for element 3, and 4, the child count, for element 6, so callers must test the
    // result before using it.
    int32_t low = 0;
    int32_t high = GetChildCount();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (ElementIndexOf(*GetChild(middle)) < elementIndex)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int32_t CQZ_VFrame_S_Box::FirstChildReaching(const CQZ_IntArray& position) const
{
    if (!HasBoxFlag(kChildrenInOrder) || GetChildCount() == 0)
        return 0;
    // The first child's path can stand for all, since children in order differ only in the last
    // entry and have at least one.
    const CQZ_IntArray& path = GetChild(0)->GetContentPath();
    const int32_t last = path.GetSize() - 1;
    // A position too short to name a child cannot narrow the search, and the test also keeps the
    // reads below in range.
    if (position.GetSize() <= last)
        return 0;
    for (int32_t i = 0; i < last; ++i)
        if (position[i] != path[i])
            return 0;
    // With a first child at 1,4,0 the position 1,4,7,2 searches for element 7; a position that
    // leaves the path earlier has returned 0 above.
    return FirstChildFrom(position[last]);
}

bool CQZ_VFrame_S_Box::AcceptsChildElement(CQZ_Content*)
{
    return true;
}

bool CQZ_VFrame_S_Box::IsPageBox() const
{
    return false;
}

bool CQZ_VFrame_S_Box::IsCancelled(CQZ_VFrameContext& context)
{
    // Without a document context there is nothing that could cancel, so the answer is no.
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    return documentContext && documentContext->IsCancelled();
}

// ---- Indices and fragments ----

bool CQZ_VFrame_S_Box::IsFlowSubFrame(const CQZ_VFrame* child)
{
    // Children not valid yet and those on layers 2 and 3 are passed over when a box asks its
    // sub-frames for indices and fragments.
    const int32_t layer = child->GetLayer();
    return child->HasFlag(kValid) && layer != 2 && layer != 3;
}

int32_t CQZ_VFrame_S_Box::ChildIndexFor(const CQZ_VFrame* child, bool first) const
{
    const CQZ_VFrame* parent = GetParent();
    // A box that shows no element itself, directly in a flow page frame: a child showing the
    // page's own element passes on its inner indices, any other child counts by the place of its
    // element among its siblings, or 0 without an element.
    if (parent && parent->IsBox() && parent->IsFlowPageFrame() && !IsContentFrame()) {
        if (child->GetContent() == parent->GetContent())
            return first ? child->GetFirstIndex() : child->GetLastIndex();
        return child->GetContent() ? child->GetContent()->GetIndex() : 0;
    }
    // A content frame counts as one child of its element; a frame in between passes its own range
    // through.
    if (child->IsContentFrame())
        return ElementIndexOf(*child);
    return first ? child->GetFirstIndex() : child->GetLastIndex();
}

int32_t CQZ_VFrame_S_Box::GetFirstIndex() const
{
    const int32_t count = GetChildCount();
    if (count == 0)
        return 0;
    if (HasBoxFlag(kSubFrameChildren)) {
        for (int32_t i = 0; i < count; ++i)
            if (IsFlowSubFrame(GetChild(i)))
                return GetChild(i)->GetFirstIndex();
        return 0;
    }
    return ChildIndexFor(GetChild(0), true);
}

int32_t CQZ_VFrame_S_Box::GetLastIndex() const
{
    const int32_t count = GetChildCount();
    if (count == 0)
        return CQZ_VFrame::GetFirstIndex();
    if (HasBoxFlag(kSubFrameChildren)) {
        // Searched from the end, so the last sub-frame in the flow decides, as the first one does
        // in GetFirstIndex.
        for (int32_t i = count - 1; i >= 0; --i)
            if (IsFlowSubFrame(GetChild(i)))
                return GetChild(i)->GetLastIndex();
        return CQZ_VFrame::GetFirstIndex();
    }
    return ChildIndexFor(GetChild(count - 1), false);
}

bool CQZ_VFrame_S_Box::ComputeIsLastFragment()
{
    const int32_t count = GetChildCount();
    if (count == 0)
        return true;
    if (HasBoxFlag(kSubFrameChildren)) {
        for (int32_t i = count - 1; i >= 0; --i)
            if (IsFlowSubFrame(GetChild(i)))
                return GetChild(i)->HasFlag(kLastFragment);
        return true;
    }
    // An overflowing box is taken as the last fragment without asking its children.
    if (HasFlag(kOverflowing))
        return true;
    const CQZ_VFrame* last = GetChild(count - 1);
    const CQZ_VFrame* parent = GetParent();
    if (parent && parent->IsBox() && parent->IsFlowPageFrame() && !IsContentFrame()) {
        if (last->GetContent() == parent->GetContent())
            return last->HasFlag(kLastFragment);
        if (!last->HasFlag(kLastFragment))
            return false;
        // Being finished is not enough: the child's element must also be the last child of the
        // page's own element, not one nested deeper.
        return last->GetContent() && last->GetContent()->GetParent() == parent->GetContent() &&
               IsLastChildElement(last->GetContent());
    }
    if (!last->IsContentFrame() || IsFlowPageFrame())
        return last->HasFlag(kLastFragment);
    // Both are needed. The first part of a split last paragraph fails on its flag, and a complete
    // second paragraph of three fails on its place.
    return IsLastChildElement(last->GetContent()) && last->HasFlag(kLastFragment);
}

// ---- Vertical metrics and extent ----

float CQZ_VFrame_S_Box::GetBaseline() const
{
    // An empty box sits on its bottom edge; otherwise the first child's answer is used.
    return GetChildCount() == 0 ? GetRect().GetHeight() : GetChild(0)->GetBaseline();
}

float CQZ_VFrame_S_Box::GetBaselineInParent() const
{
    if (GetChildCount() == 0)
        return GetRect().GetBottom();
    return GetChild(0)->GetBaselineInParent() + GetRect().GetY();
}

// The children's saved extents are joined in content coordinates and moved out once; many children
// are joined from the summaries of their runs.
void CQZ_VFrame_S_Box::GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent)
{
    CQZ_VFrame::GetExtent(context, extent);
    UniteChildExtents(extent);
}

void CQZ_VFrame_S_Box::UniteChildExtents(CQZ_Rect& extent)
{
    CQZ_Rect children;
    bool holdsFloats = false;
    if (CQZ_VChildRuns* runs = GetRuns()) {
        // Fitting comes first because it sizes the blocks that GetCurrentBlock then reads.
        const int32_t blocks = runs->FitBlocks(GetChildCount());
        for (int32_t b = 0; b < blocks; ++b) {
            const CQZ_VChildRuns::SBlock& summary = GetCurrentBlock(*runs, b);
            children.Union(summary.mExtent);
            holdsFloats = holdsFloats || summary.mHoldsFloats;
        }
    } else {
        for (int32_t i = 0; i < GetChildCount(); ++i)
            AddChildExtent(*GetChild(i), children, holdsFloats);
    }
    // Asking for the extent also renews this flag. The parent reads it in AddChildExtent and the
    // float walks rely on it, so a box's extent must be taken before its parent's.
    SetFlag(kHoldsFloats, holdsFloats);
    ContentToLocal(children);
    ToOuter(children);
    extent.Union(children);
}

void CQZ_VFrame_S_Box::AddChildExtent(const CQZ_VFrame& child, CQZ_Rect& extent, bool& holdsFloats)
{
    // Children without a valid layout and placeholders add neither extent nor floats.
    if (!child.HasFlag(kValid) || child.GetKind() == kFrameKindPlaceholder)
        return;
    extent.Union(child.GetPreviousRect());
    // Floats are reported upwards through every level, so a walk from the top can skip any child
    // without the flag.
    if (child.HasFlag(kFloating) || child.HasFlag(kHoldsFloats))
        holdsFloats = true;
}

// ---- Margin tests ----

bool CQZ_VFrame_S_Box::UsesContextMargins(CQZ_VFrameContext& context) const
{
    // Table rows stay out even when margins collapse.
    return GetKind() != kFrameKindTableRow && context.HasFlag(CQZ_VFrameContext::kMarginCollapsing);
}

bool CQZ_VFrame_S_Box::CanAbsorbChildMargin(CQZ_VFrameContext& context)
{
    // A bottom border or padding keeps the margins apart, so a child's margin can be taken over
    // only without one; absolute, floating, unstyled and table kinds do not take part.
    return context.HasFlag(CQZ_VFrameContext::kMarginCollapsing) && !IsAbsolute() && !HasFlag(kFloating) &&
           HasFlag(kStyled) && !IsTableKind(*this) && !HasBottomBorderOrPadding(*this, context);
}

bool CQZ_VFrame_S_Box::KeepsOwnBottomMargin(CQZ_VFrameContext& context)
{
    // The page frame never keeps it and a cell does in every case; tables and rows do not, and
    // other boxes only with a bottom border or padding. HasBottomEdge differs for the cell, which
    // has no edge there.
    if (IsPageFrame())
        return false;
    if (GetKind() == kFrameKindTableCell)
        return true;
    return !IsTableKind(*this) && HasBottomBorderOrPadding(*this, context);
}

bool CQZ_VFrame_S_Box::HasBottomEdge(CQZ_VFrameContext& context)
{
    return !IsPageFrame() && !IsTableKind(*this) && HasBottomBorderOrPadding(*this, context);
}

CQZ_VFrame* CQZ_VFrame_S_Box::GetLastInFlowChild(CQZ_VFrameContext_S_Layout& context) const
{
    // Floats still waiting to be placed are passed over like absolute children; null means nothing
    // is in the flow.
    for (int32_t i = GetChildCount() - 1; i >= 0; --i) {
        CQZ_VFrame* child = GetChild(i);
        if (!child->IsAbsolute() && !child->NeedsFloatPlacement(context))
            return child;
    }
    return nullptr;
}

// ---- Floats ----

void CQZ_VFrame_S_Box::FitBesideFloats(CQZ_VLayoutPass& pass, CQZ_Rect& band)
{
    const CQZ_VPlacingAncestors walk(pass);
    // Only a strip 10 high at the band's top is tested. With the band at y 100, a float from y 112
    // down does not touch it and is left for a lower line.
    const CQZ_Rect test(band.GetX(), band.GetY(), band.GetWidth(), 10.0f);
    const bool mayNarrow = !pass.HasPassFlag(CQZ_VLayoutPass::kNoNarrowing);
    auto avoid = [&band, &test, mayNarrow](const CQZ_Rect& rect, bool narrow) {
        if (!rect.Intersects(test))
            return;
        // A float that text may run beside cuts the band at its side, or leaves it whole when the
        // pass forbids narrowing; any other float sends the band below its bottom.
        if (narrow) {
            if (mayNarrow)
                band.CutHorizontally(rect);
            return;
        }
        const float bottom = rect.GetBottom();
        band = CQZ_Rect(band.GetX(), bottom, band.GetWidth(), band.GetHeight() - bottom);
    };
    auto visit = [&](CQZ_VFrame* child) {
        // In `visit`, false ends the whole walk and true goes on. An absolute child matters only
        // for the floats it holds.
        if (child->IsAbsolute() && !child->HasFlag(kHoldsFloats))
            return true;
        if (IsFloatOutsideLine(*child, pass) && !IsPlacingOrAncestor(*child, pass)) {
            const bool placed = child->HasFlag(kBesideText) && BelongsToPlacing(*child, pass);
            avoid(child->GetStaticRect(), placed);
            if (band.IsEmpty())
                return false;
            if (CQZ_VFrame_S_Anchor* glyph = child->GetAnchorGlyph()) {
                // When the glyph itself is being placed, it must not avoid itself, and whatever
                // comes after it in the flow does not count either.
                if (glyph == pass.mPlacingFrame)
                    return false;
                avoid(glyph->GetRect(), mayNarrow);
            }
        }
        // Floats inside an element child are not entered, so they do not touch lines outside it.
        if (child->HasFlag(kHoldsFloats) && !child->IsElement()) {
            InChildCoordinates(*child, band, [&] { child->FitBesideFloats(pass, band); });
        }
        return !band.IsEmpty();
    };
    if (CQZ_VFrame* prefix = GetPrefixFrame()) {
        // The prefix comes before all children, so if it is the frame being placed nothing
        // precedes it.
        if (prefix == pass.mPlacingFrame || !visit(prefix))
            return;
    } else if (const CQZ_VMarkerGlyph* marker = GetMarkerGlyph()) {
        // The record stands for a float that is never the one being placed.
        avoid(marker->GetFrameRect(), marker->NarrowsLines());
        if (band.IsEmpty())
            return;
    }
    // The other children leave the band as it is; they only end the walk once it is empty.
    const int32_t end = FloatWalkEnd(pass);
    // The first child not yet passed, counting also those the float list leaves out.
    int32_t next = 0;
    ForFloatChildrenBefore(end, [&](int32_t index) {
        if (band.IsEmpty()) {
            EndWalkOnEmptyBand(next, end, visit);
            return false;
        }
        next = index + 1;
        return visit(GetChild(index));
    });
}

int32_t CQZ_VFrame_S_Box::FloatWalkEnd(const CQZ_VLayoutPass& pass) const
{
    const CQZ_VFrame* placing = pass.mPlacingFrame;
    // Floats after the placing frame do not affect it. When it is not in the child list, because
    // it lies deeper or is not appended yet, all children are walked.
    if (placing && placing->GetParent() == this)
        for (int32_t i = GetChildCount() - 1; i >= 0; --i)
            if (GetChild(i) == placing)
                return i;
    return GetChildCount();
}

// Goes through the float children in ascending order until `step` returns false. A box without a
// rare record has no such children.
template <typename Step>
void CQZ_VFrame_S_Box::ForFloatChildrenBefore(int32_t end, Step step)
{
    if (!moRare)
        return;
    const std::vector<int32_t>& indices = moRare->mFloatChildren;
    for (size_t k = 0; k < indices.size() && indices[k] < end; ++k)
        if (!step(indices[k]))
            return;
}

// The walk ends at the first child that is not skipped, be it a float or not. With a plain
// paragraph before a float, the paragraph is visited and the float no longer is.
template <typename Visit>
void CQZ_VFrame_S_Box::EndWalkOnEmptyBand(int32_t from, int32_t end, Visit visit)
{
    for (int32_t i = from; i < end; ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (!child->IsAbsolute() || child->HasFlag(kHoldsFloats)) {
            visit(child);
            return;
        }
    }
}

void CQZ_VFrame_S_Box::ApplyClear(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_Rect& band, const CQZ_CSSClearValue& clear)
{
    const CQZ_VPlacingAncestors walk(pass);
    CQZ_Rect ownBand = band;
    const float extra = QZ_ConvertToPoints(clear.mDistance.mNumber, clear.mDistance.mUnit);
    ForFloatChildrenBefore(FloatWalkEnd(pass), [&](int32_t index) {
        CQZ_VFrame* child = GetChild(index);
        // Unlike in FitBesideFloats, an absolute child is left out here even when it holds floats.
        if (child->IsAbsolute())
            return true;
        if (IsFloatOutsideLine(*child, pass) && !IsPlacingOrAncestor(*child, pass)) {
            const CQZ_Rect r = child->GetStaticRect();
            bool counts = r.Intersects(ownBand);
            // A float beside text counts only if it leaves 5 or less. In a band 300 wide, a float
            // of 200 at the side leaves 100 and is ignored, one of 296 leaves 4 and must be
            // cleared.
            if (counts && child->HasFlag(kBesideText)) {
                CQZ_Rect cut = ownBand;
                cut.CutHorizontally(r);
                counts = cut.GetWidth() <= 5.0f;
            }
            if (counts && clear.mSide >= 1 && clear.mSide <= 3) {
                // With a float bottom at 140 and a distance of 6 points both rectangles go to y
                // 146. The band moves too, so the next floats are tested at the new height.
                const float y = r.GetBottom() + extra;
                rect = CQZ_Rect(rect.GetX(), y, rect.GetWidth(), rect.GetHeight());
                ownBand = CQZ_Rect(ownBand.GetX(), y, ownBand.GetWidth(), ownBand.GetHeight());
            }
        }
        if (child->HasFlag(kHoldsFloats) && !child->IsElement()) {
            InChildCoordinates(*child, rect, [&] {
                // Both rectangles have to be in the child's coordinates at the same time, as the
                // child compares its floats with one and moves the other.
                InChildCoordinates(*child, ownBand, [&] { child->ApplyClear(pass, rect, ownBand, clear); });
            });
        }
        return true;
    });
}

void CQZ_VFrame_S_Box::PlaceFloat(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_CSSFloatValue& floatValue)
{
    const CQZ_VPlacingAncestors walk(pass);
    ForFloatChildrenBefore(FloatWalkEnd(pass), [&](int32_t index) {
        CQZ_VFrame* child = GetChild(index);
        if (IsFloatOutsideLine(*child, pass) && !IsPlacingOrAncestor(*child, pass)) {
            const CQZ_Rect r = child->GetStaticRect();
            if (!BelongsToPlacing(*child, pass) || !r.Intersects(rect))
                return true;
            // Side 1 goes to the right of the earlier float, side 2 to its left; y stays. For a
            // width of 50, a float ending at x 80 gives x 80, and one starting at x 400 gives x
            // 350. The moved rectangle is what the following floats are tested against.
            if (floatValue.mSide == 1)
                rect = CQZ_Rect(r.GetRight(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
            else if (floatValue.mSide == 2)
                rect = CQZ_Rect(r.GetX() - rect.GetWidth(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
            return true;
        }
        // Only children that hold floats can move it: the walk stays off the rest of the flow.
        if (!child->IsElement() && child->HasFlag(kHoldsFloats))
            InChildCoordinates(*child, rect, [&] { child->PlaceFloat(pass, rect, floatValue); });
        return true;
    });
}

void CQZ_VFrame_S_Box::CollectFloatRects(CQZ_Rect& rect)
{
    rect.SetEmpty();
    // Relies on the flag set by UniteChildExtents; without it the result stays empty and the
    // children are not walked.
    if (!HasFlag(kHoldsFloats))
        return;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (child->IsAbsolute())
            continue;
        CQZ_Rect own;
        if (child->HasFlag(kFloating)) {
            own = child->GetStaticRect();
            // A float with almost no height is counted as 1 high, so that it still gives a
            // rectangle to join.
            if (own.GetHeight() < 1.0f)
                own = CQZ_Rect(own.GetX(), own.GetY(), own.GetWidth(), 1.0f);
        } else {
            // The answer comes in the child's content coordinates and is moved out in two steps
            // before joining; an empty one is dropped first.
            child->CollectFloatRects(own);
            if (own.IsEmpty())
                continue;
            child->ContentToLocal(own);
            child->ToOuter(own);
        }
        rect.Union(own);
    }
}

// ---- Visits ----

void CQZ_VFrame_S_Box::VisitSubtree(void* argument)
{
    // A table ends the visit of a subtree, while VisitChildren called on it directly still goes
    // through its children.
    if (GetKind() != kFrameKindTable)
        VisitChildren(argument);
}

void CQZ_VFrame_S_Box::VisitChildren(void* argument)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        VisitChild(GetChild(i), argument);
}

void CQZ_VFrame_S_Box::VisitChild(CQZ_VFrame* child, void* argument)
{
    child->VisitSubtree(argument);
}

void CQZ_VFrame_S_Box::ResetWidths(CQZ_VFrameContext_S_Layout& context)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetChild(i)->ResetWidths(context);
}

// ---- Z-order ----

void CQZ_VFrame_S_Box::SortOutOfFlowChildren(CQZ_VFrameContext& context)
{
    // Emptied first, since the loop below adds each absolute child anew and would otherwise list
    // it twice.
    if (moRare) {
        moRare->mBack.RemoveAll();
        moRare->mFront.RemoveAll();
    }
    CQZ_VChildRuns* runs = GetRuns();
    if (runs)
        runs->FitBlocks(GetChildCount());
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        const bool runStart = i % CQZ_VChildRuns::kBlockSize == 0;
        // A run without absolute children is skipped whole. The step is one short because the loop
        // adds the last: with runs of 10, i = 10 becomes 19 and then 20, the next run's start.
        if (runs && runStart && !GetCurrentBlock(*runs, i / CQZ_VChildRuns::kBlockSize).mHoldsAbsolute) {
            i += CQZ_VChildRuns::kBlockSize - 1;
            continue;
        }
        CQZ_VFrame* child = GetChild(i);
        if (!child->IsAbsolute())
            continue;
        // The record is created only for a box that has an absolute child. Just the negative
        // z-indexes go to the back list; 0 and auto go to the front.
        SRare& rare = GetRare();
        (ZOf(child, context) < 0 ? rare.mBack : rare.mFront).Add(child);
    }
    if (!moRare)
        return;
    // Each list is sorted for itself, so a child stays on the side its sign put it.
    SortByZIndex(moRare->mBack, context);
    SortByZIndex(moRare->mFront, context);
}
