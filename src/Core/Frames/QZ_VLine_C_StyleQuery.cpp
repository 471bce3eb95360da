// CQZ_VLine and CQZ_VRun: a style query's geometry walk over a line: an object selected alone records its frame.
#include "QZ_ContentSelection.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "QZ_VLineScope.h"

namespace {

// A finish may be noted on the context or on the selection's kDone flag, and either one ends the
// walk. With no selection, the context alone decides.
bool IsDone(const CQZ_VFrameContext_S_StyleQuery& context)
{
    const CQZ_ContentSelection* selection = context.GetSelection();
    return context.IsDone() || (selection && selection->HasFlag(CQZ_ContentSelection::kDone));
}

// The character index a path names when it ends inside the paragraph.
bool IndexInParagraph(const CQZ_IntArray& path, const CQZ_IntArray& paragraphPath, int32_t& index)
{
    // For a paragraph at path {2, 0}, the path {2, 0, 7} gives index 7, while {2, 0, 7, 1} fails
    // on its size. On false, `index` keeps what the caller put in it.
    if (path.GetSize() != paragraphPath.GetSize() + 1 || path.Compare(paragraphPath) != CQZ_IntArray::kPrefix)
        return false;
    index = path.GetLast();
    return true;
}

} // namespace

// Out-of-flow runs are asked first, then the others from left to right, and both passes stop as
// soon as one run marks the query done. The answer is that of the last run asked in the second
// pass, or the run count when the first pass already finished the query.
int32_t CQZ_VLine::CollectExtent(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VLineScope scope(*this, context);
    const int32_t count = GetRunCount();
    if (HasFlag(kHoldsOutOfFlow))
        for (int32_t i = 0; i < count && !IsDone(context); ++i)
            if (GetRun(i)->HasFlag(CQZ_VRun::kOutOfFlow))
                GetRun(i)->CollectExtent(context);
    if (IsDone(context))
        return count;
    int32_t answer = 0;
    float x = 0.0f;
    for (int32_t i = 0; i < count && !IsDone(context); ++i) {
        CQZ_VRun& run = *GetRun(i);
        // The out-of-flow runs had their turn above. Skipped runs leave x alone, so they take no
        // room in the line.
        if (run.HasFlag(CQZ_VRun::kOutOfFlow) || !run.IsPaintable(context))
            continue;
        // x is the summed width of the runs asked before: after widths 10 and 20, the third is
        // asked at 30. The move has to come before the call, which takes the object's rectangle
        // through the same context.
        scope.MoveTo(x);
        answer = run.CollectExtent(context);
        x += run.GetWidth(*this);
    }
    return answer;
}

// Answers 1 when the selection touches this run and 0 otherwise. The record is filled only when
// the run is an object and the selection covers exactly that object.
int32_t CQZ_VRun::CollectExtent(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VLine* line = context.GetCurrentLine();
    CQZ_ContentSelection* selection = context.GetSelection();
    CQZ_VSelectionProperties* record = context.GetTarget();
    if (!line || !selection || !record)
        return 0;
    const CQZ_IntArray& paragraphPath = line->GetFrame()->GetContentPath();
    const CQZ_ContentRange& range = selection->GetRange();
    int32_t start = 0;
    int32_t end = mStart + mLength;
    const bool startsHere = IndexInParagraph(range.GetStart(), paragraphPath, start);
    const bool endsHere = IndexInParagraph(range.GetEnd(), paragraphPath, end);
    // A start outside this paragraph counts as the paragraph's beginning, and an end outside it as
    // this run's end.
    if (!startsHere)
        start = 0;
    if (!endsHere)
        end = mStart + mLength;
    // For a run over 5 to 8, a caret at 5 is inside and one at 8 is not. A range of 3 to 5 only
    // meets the run's edge and is outside, while 3 to 6 is inside.
    const bool inside = start == end ? (mStart <= start && start < mStart + mLength)
                                     : (start < mStart + mLength && mStart < end);
    CQZ_VFrame* object = GetKind() == kKindObject ? GetObject() : nullptr;
    // An object takes one character: at index 4, only the selection 4 to 5 goes on to the record.
    // A selection of 4 to 6 answers 1 and records nothing.
    if (!inside || !object || !startsHere || !endsHere || start != mStart || end != mStart + 1)
        return inside ? 1 : 0;

    // The object is the selection: its frame, bounds and clip in the query's coordinates.
    selection->SetFlag(CQZ_ContentSelection::kDone, true);
    context.SetDone(true);
    const CQZ_Rect bounds = GetObjectRect(context);
    record->moMovableFrame = object;
    record->mFrameFacts = object->HasFlag(CQZ_VFrame::kIsImage) ? CQZ_VSelectionProperties::kImage : 0;
    record->mMovableBounds = bounds;
    record->mMovableClip = GetObjectContentRect(context);
    // Only absolute or floating objects are also recorded as positioned. For others, those fields
    // stay as they were.
    if (object->IsAbsolute() || object->HasFlag(CQZ_VFrame::kFloating)) {
        record->moPositionedFrame = object;
        record->mPositionedBounds = bounds;
        record->mPositionedClip = record->mMovableClip;
    }
    object->RecordPlacement(context, *record);
    const CQZ_Point saved = context.GetOrigin();
    // The origin is set back by the frame's own offset, so that adding it again lands on the
    // bounds: with bounds at x 50 and a frame at x 8, the origin is 42. The saved origin returns
    // once the frame's geometry is added.
    context.SetOrigin(CQZ_Point(bounds.GetX() - object->GetRect().GetX(), bounds.GetY() - object->GetRect().GetY()));
    object->AddElementKinds(context);
    object->AddFrameGeometry(context);
    context.SetOrigin(saved);
    return 1;
}
