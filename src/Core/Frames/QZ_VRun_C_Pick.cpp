// CQZ_VRun::Pick: which character or object of a run lies under the pick point, with its link, variable and cursor.
#include <algorithm>
#include <cwchar>

#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DebugPrint.h"
#include "QZ_HTMLTag.h"
#include "QZ_VCursorHostList.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"

namespace
{
using Pick = CQZ_VFrameContext_S_Pick;

// Finds the character or object of a run under the pick point. Pick first settles the hit cell,
// either an out-of-flow object's rectangle or the character cell reached by adding up advances,
// then looks up the link and variable at that index, then handles an object under the point. The
// context carries both the question and the answers. In feedback mode a hit ends with 1 before any
// result path is written; otherwise the caret path is stored last. An answer of 0 means no hit,
// though the nearest path may have been updated on the way.
constexpr const wchar_t* kRellocFragment = L"relloc";
constexpr float kBandShare = 0.2f;
constexpr float kBandLimit = 10.0f;
constexpr int32_t kTabCharacter = 9;
constexpr int32_t kNewlineCharacter = 10;

// The cursor a link shows in browser mode.
int32_t GetBrowserLinkCursor(const CQZ_Attribute_S_Link& link)
{
    const wchar_t* href = link.GetHref();
    // Without an href there is nowhere to go, so a named link keeps the text cursor.
    if (!href)
        return link.GetName() ? kCursorIBeam : kCursorEmptyLink;
    // Tested before the host list, so an href that matches both shows kCursorRelloc. The search is
    // case-sensitive and matches anywhere in the href.
    if (std::wcsstr(href, kRellocFragment))
        return kCursorRelloc;
    if (QZ_IsOffensiveCursorHost(href))
        return kCursorListedHost;
    return kCursorLink;
}

CQZ_ContentRange OneCharacterRange(const CQZ_IntArray& paragraphPath, int32_t index)
{
    // For paragraph path 0/2 and index 5 the range runs from 0/2/5 to 0/2/6.
    CQZ_IntArray first = paragraphPath;
    CQZ_IntArray after = paragraphPath;
    first.Append(index);
    after.Append(index + 1);
    return CQZ_ContentRange::ConstructFromPaths(first, after);
}

// Where the pick point fell in a run: the character and its cell in line coordinates.
struct RunHit
{
    // Stays -1 until a cell contains the point; the character walk answers 0 on it.
    int32_t mIndex = -1;
    CQZ_Rect mCell;
};

} // namespace

int32_t CQZ_VRun::Pick(CQZ_VFrameContext_S_Pick& context)
{
    CQZ_VLine* line = context.GetCurrentLine();
    CQZ_Content_S_Paragraph* paragraph = line ? line->GetParagraph() : nullptr;
    if (!paragraph)
        return 0;
    const int32_t kind = GetKind();
    const bool feedback = context.mPickMode == Pick::kPickFeedback;
    const float height = line->GetHeight();
    const CQZ_IntArray& paragraphPath = line->GetFrame()->GetContentPath();
    RunHit hit;
    if (kind == kKindObject && HasFlag(kOutOfFlow)) {
        CQZ_Rect cell;
        // Above level 0 the object is hit on its own rectangle. At level 0 it can be hit only
        // through its glyph, and only while glyphs are shown.
        if (context.mOutOfFlowLevel > 0 && GetObject())
            cell = GetObject()->GetRect();
        else if (context.HasFlag(CQZ_VFrameContext::kShowGlyphs))
            cell = CQZ_Rect(0, 0, GetWidth(*line), height);
        else
            return 0;
        if (!context.ContainsRect(cell))
            return 0;
        hit.mIndex = mStart;
        hit.mCell = cell;
    } else {
        CQZ_CSSComputedStyle* style = GetStyle(context);
        const bool spaces = kind == kKindSpaces || kind == kKindNoBreakSpaces;
        // Word spacing widens each character of a space run. CollectSelectionHighlight adds the
        // same amount, so a change here must be made there too or picks and highlights drift
        // apart.
        const float spacing = spaces && style ? style->GetText().mWordSpacing : 0.0f;
        // Tabs and objects take their width from the run, not from the line's advances.
        const bool storedWidth = kind == kKindTab || kind == kKindObject;
        const float* advances = line->GetAdvances(mStart);
        float x = 0.0f;
        for (int32_t i = 0; i < mLength; ++i) {
            const float advance = (storedWidth ? GetWidth(*line) : advances[i]) + spacing;
            const CQZ_Rect cell(x, 0, advance, height);
            // A newline is never hit itself, but its position is still offered as the nearest one
            // below.
            if (kind != kKindNewline && context.ContainsRect(cell)) {
                hit.mIndex = mStart + i;
                hit.mCell = cell;
                break;
            }
            // Only cells before the hit get here. The path is replaced just when the context
            // accepts the cell's left edge at half height as nearer, and it survives an answer of
            // 0.
            if (!feedback && context.TakeIfNearer(x, height / 2)) {
                context.mNearestPath = paragraphPath;
                context.mNearestPath.Append(mStart + i);
            }
            x += advance;
        }
        if (hit.mIndex < 0)
            return 0;
    }
    // Link, variable and text cursors hold for the whole run, so their zone is this rectangle and
    // not the hit cell.
    const CQZ_Rect runRect(0, 0, GetWidth(*line), height);
    const bool browser = context.HasFlag(CQZ_VFrameContext::kBrowserMode);
    const bool editing = !browser && IsEditorEditing(context);
    if (context.mLookUpLinks) {
        // The cast gives null for no attribute and for one of another class, and both go on as
        // unlinked.
        if (auto* link = dynamic_cast<CQZ_Attribute_S_Link*>(paragraph->GetLinkAt(hit.mIndex))) {
            context.mLink = link;
            link->GetRange(*paragraph, context.mLinkRange);
            if (feedback) {
                if (browser)
                    context.AddCursorZone(runRect, GetBrowserLinkCursor(*link), false, 0);
                else if (editing)
                    context.AddCursorZone(runRect, kCursorEditLink, false, 0);
                // Feedback ends at the link even when neither mode added a zone. A real pick goes
                // on with the link stored and still gets its result path.
                return 1;
            }
        }
    }
    if (editing) {
        if (CQZ_Attribute* variable = paragraph->GetVariableAt(hit.mIndex)) {
            context.mVariable = paragraph->GetElementAt(hit.mIndex);
            variable->GetRange(*paragraph, context.mVariableRange);
            if (feedback) {
                context.AddCursorZone(runRect, kCursorEditLink, false, 0);
                return 1;
            }
        }
    }
    // A caret slot, not a character: a hit on index 4 gives slot 4, or slot 5 when the half test
    // holds. The character path below keeps index 4 either way.
    int32_t position = hit.mIndex;
    if (kind != kKindNewline && context.ContainsRectHalf(hit.mCell, 0))
        ++position;
    context.mCharacterPath = paragraphPath;
    context.mCharacterPath.Append(hit.mIndex);
    if (kind == kKindTab) {
        context.mHitCharacter = kTabCharacter;
    } else if (kind == kKindNewline) {
        context.mHitCharacter = kNewlineCharacter;
    } else {
        CQZ_TextSpan span;
        const wchar_t* text = GetDisplayText(*line, span);
        // The display text starts at the run, so index 12 in a run starting at 10 reads text[2].
        context.mHitCharacter = text ? text[hit.mIndex - mStart] : 0;
    }
    CQZ_VFrame* object = kind == kKindObject ? GetObject() : nullptr;
    if (object && browser && object->IsElement()) {
        const float x = context.mPickPoint.GetX() - (context.GetOrigin().GetX() + hit.mCell.GetX());
        const float y = context.mPickPoint.GetY() - (context.GetOrigin().GetY() + hit.mCell.GetY());
        if (object->GetKind() == kFrameKindImage) {
            // Coordinates are relative to the object's top left corner. Feedback picks that no
            // link ended set them too.
            static_cast<CQZ_VFrame_S_Element_S_Image*>(object)->SetClickPoint(x, y);
            // A server-side image map: the release sends the click's point with the link.
            if (object->GetContent() && object->GetContent()->GetTag().HasAttribute(L"ismap")) {
                context.mObjectFrame = object;
                context.mObjectElement = object->GetContent();
            }
        }
        QZ_DebugPrint(L"X = %f, Y= %f\n", static_cast<double>(x), static_cast<double>(y));
    } else if (object && !browser && object->IsContentFrame()) {
        const CQZ_ContentRange range = OneCharacterRange(paragraphPath, hit.mIndex);
        context.mObjectFrame = object;
        context.mObjectElement = object->GetContent();
        context.mObjectRange = range;
        const float width = hit.mCell.GetWidth();
        // The edge strip is a fifth of the width, at most 10: a width of 30 gives 6, a width of
        // 200 gives 10 instead of 40.
        const float band = std::min(kBandShare * width, kBandLimit);
        const float x = context.mPickPoint.GetX() - (context.GetOrigin().GetX() + hit.mCell.GetX());
        // An out-of-flow object is moved from anywhere on it, unless it stands as its glyph.
        const bool outOfFlow = HasFlag(kOutOfFlow);
        const bool asGlyph = outOfFlow && context.mOutOfFlowLevel == 0;
        const bool middle = (outOfFlow && !asGlyph) || (x >= band && x < width - band);
        // A glyph fills only its own range, whether or not the object is movable; the selection
        // range needs kMovable.
        if (middle && asGlyph)
            context.mGlyphObjectRange = range;
        else if (middle && object->HasFlag(CQZ_VFrame::kMovable))
            context.mObjectSelectionRange = range;
        if (feedback) {
            context.AddCursorZone(hit.mCell, middle ? kCursorMoveObject : kCursorIBeam, false, 0);
            return 1;
        }
        // Near an edge the strip decides the slot and overrides the half test: with width 200, x =
        // 4 goes before the object and x = 195 after it.
        if (!middle)
            position = x < band ? hit.mIndex : hit.mIndex + 1;
    }
    if (feedback) {
        context.AddCursorZone(runRect, kCursorIBeam, false, 0);
        return 1;
    }
    context.mResultPath = paragraphPath;
    context.mResultPath.Append(position);
    return 1;
}
