// CQZ_VMarkerGlyph: the test that a marker frame shows one symbol and nothing else, the record taken from its frames, and its drawing.
#include "QZ_VMarkerGlyph.h"

#include <cstring>
#include <unordered_set>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_Content.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "QZ_VLineScope.h"
#include "QZ_VPlainDrawing.h"
#include "QZ_VThreadLock.h"

namespace {

using TextRecords = TQZ_CSSSharedRecords<CQZ_CSSComputedText>;
using ColorRecords = TQZ_CSSSharedRecords<CQZ_CSSComputedColor>;

// The one label of a one-line text frame that ends with its newline, or null.
CQZ_VFrame_S_Element_S_Label* SymbolOfLine(CQZ_VLine& line, CQZ_VFrameContext& context)
{
    // Exactly two runs are accepted, the symbol and the newline. Callers rely on this when they
    // ask for run 1 after a label is answered.
    if (line.GetX() < 0.0f || line.HasFlag(CQZ_VLine::kHoldsOutOfFlow) || line.GetRunCount() != 2)
        return nullptr;
    CQZ_VRun& symbol = *line.GetRun(0);
    CQZ_VRun& end = *line.GetRun(1);
    if (symbol.GetKind() != CQZ_VRun::kKindObject || !symbol.IsVisible() || end.GetKind() != CQZ_VRun::kKindNewline ||
        !QZ_IsPlainRun(symbol, context) || !QZ_IsPlainRun(end, context))
        return nullptr;
    return QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(symbol.GetObject());
}

// The set compares records by content, so a record's compared fields must not change while it is
// in the set. The hold count may, as neither Hash nor Equals reads it.
struct HeldGlyphs
{
    struct Hash
    {
        size_t operator()(const CQZ_VMarkerGlyph* glyph) const { return glyph->Hash(); }
    };
    struct Equal
    {
        bool operator()(const CQZ_VMarkerGlyph* a, const CQZ_VMarkerGlyph* b) const { return a->Equals(*b); }
    };
    CQZ_VThreadLock mLock;
    std::unordered_set<const CQZ_VMarkerGlyph*, Hash, Equal> mGlyphs;
};

// Made on first use and never destroyed: frames that static destructors delete give theirs back.
HeldGlyphs& TheGlyphs()
{
    static HeldGlyphs* glyphs = new HeldGlyphs;
    return *glyphs;
}

// The multiplication follows each xor, so the order in which values are mixed in affects the
// result.
size_t Mix(size_t hash, size_t value)
{
    return (hash ^ value) * 1099511628211u;
}

size_t BitsOf(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// Each pointer is null when no hold was taken: an end mark's record has no mFont or mColor.
CQZ_VMarkerGlyph::~CQZ_VMarkerGlyph()
{
    if (mFont)
        TextRecords::Release(mFont);
    if (mMarkFont)
        TextRecords::Release(mMarkFont);
    if (mColor)
        ColorRecords::Release(mColor);
    // May delete the next record in turn, and so on down the list until one that has another
    // holder. This takes the table's lock, so a record must not be deleted while that lock is
    // held.
    Release(moNext);
}

// Style records, the mark and the next record are compared by address, not by content. Comparing
// moNext this way suffices for whole lists because their tails went through Share before.
bool CQZ_VMarkerGlyph::Equals(const CQZ_VMarkerGlyph& other) const
{
    return mFont == other.mFont && mColor == other.mColor && mMarkFont == other.mMarkFont && mMark == other.mMark &&
           mAlign == other.mAlign && mMarkX == other.mMarkX && mMarkY == other.mMarkY && mRect.Equals(other.mRect) &&
           mFrameRect.Equals(other.mFrameRect) && mContentX == other.mContentX && mContentY == other.mContentY &&
           mVisible == other.mVisible && mNarrowsLines == other.mNarrowsLines && moNext == other.moNext &&
           mText == other.mText;
}

// The frame rectangle's width and height are left out, so records differing only there share a
// hash and are told apart by Equals.
size_t CQZ_VMarkerGlyph::Hash() const
{
    size_t hash = QZ_HashText(mText.GetText());
    for (const void* record : {static_cast<const void*>(mFont), static_cast<const void*>(mColor),
                               static_cast<const void*>(mMarkFont), static_cast<const void*>(mMark),
                               static_cast<const void*>(moNext)})
        hash = Mix(hash, reinterpret_cast<size_t>(record));
    for (float value : {mRect.GetX(), mRect.GetY(), mRect.GetWidth(), mRect.GetHeight(), mMarkX, mMarkY,
                        mFrameRect.GetX(), mFrameRect.GetY(), mContentX, mContentY})
        hash = Mix(hash, BitsOf(value));
    // The two flags fill the low bits below the alignment: an alignment of 2, visible and not
    // narrowing, gives 2 * 4 + 2 = 10.
    return Mix(hash, static_cast<size_t>(mAlign) * 4 + (mVisible ? 2 : 0) + (mNarrowsLines ? 1 : 0));
}

// A record equal to one held already is deleted (giving back its own holds of the style records).
const CQZ_VMarkerGlyph* CQZ_VMarkerGlyph::Share(CQZ_VMarkerGlyph* made)
{
    HeldGlyphs& glyphs = TheGlyphs();
    const CQZ_VMarkerGlyph* held = nullptr;
    {
        CQZ_VThreadLockHold hold(glyphs.mLock);
        const auto inserted = glyphs.mGlyphs.insert(made);
        if (inserted.second)
            return made;
        held = *inserted.first;
        // Counted under the same lock as the lookup, so that no other thread can drop the last
        // hold in between.
        ++held->mHolds;
    }
    // Deleted only after the lock is let go, since the destructor may call Release. A duplicate's
    // hold of its next record goes back here too, as the record already held has its own.
    delete made;
    return held;
}

void CQZ_VMarkerGlyph::Release(const CQZ_VMarkerGlyph* glyph)
{
    if (!glyph)
        return;
    HeldGlyphs& glyphs = TheGlyphs();
    {
        CQZ_VThreadLockHold hold(glyphs.mLock);
        // The count and the erase share one lock, so Share cannot find a record whose last hold is
        // gone.
        if (--glyph->mHolds > 0)
            return;
        // The erase hashes and compares the record's content, so it has to come before the delete.
        glyphs.mGlyphs.erase(glyph);
    }
    delete glyph;
}

int32_t CQZ_VMarkerGlyph::GetHeldCount()
{
    HeldGlyphs& glyphs = TheGlyphs();
    CQZ_VThreadLockHold hold(glyphs.mLock);
    return static_cast<int32_t>(glyphs.mGlyphs.size());
}

// All the tests come before the record is made, so that no early return has holds to give back.
const CQZ_VMarkerGlyph* CQZ_VMarkerGlyph::Take(CQZ_VFrame& marker, CQZ_VFrameContext& context)
{
    if (!marker.IsBox() || marker.HasFlag(CQZ_VFrame::kHasBorder) || marker.HasFlag(CQZ_VFrame::kOverflowing))
        return nullptr;
    auto& box = static_cast<CQZ_VFrame_S_Box&>(marker);
    CQZ_VFrame_S_Text* text = box.GetChildCount() == 1 ? QZ_FrameOfKind<CQZ_VFrame_S_Text>(box.GetChild(0)) : nullptr;
    if (!text || text->GetLines().GetSize() != 1 || !QZ_DrawsOnlyContent(*text, context))
        return nullptr;
    CQZ_VLine& line = *text->GetLines().GetAt(0);
    CQZ_VLineScope scope(line, context);
    CQZ_VFrame_S_Element_S_Label* label = SymbolOfLine(line, context);
    const bool visible = marker.IsVisible(context);
    // The marker, its text frame and the label must agree on visibility, because the record keeps
    // a single flag for all three.
    if (!label || !label->GetContent() || label->GetContent()->GetType() != kTypeSymbol ||
        label->GetHyperlinkState() != 0 || !QZ_DrawsOnlyContent(*label, context) || text->IsVisible(context) != visible ||
        label->IsVisible(context) != visible)
        return nullptr;
    const CQZ_CSSComputedText* font = label->GetTextStyle(context);
    CQZ_CSSComputedStyle* end = line.GetRun(1)->GetDrawingStyle(context);
    if (!font || !end)
        return nullptr;

    // A new record starts with one hold, which becomes the caller's through Share.
    auto* glyph = new CQZ_VMarkerGlyph;
    glyph->mText = label->GetText();
    glyph->mFont = font;
    TextRecords::Hold(font);
    glyph->mMarkFont = &end->GetText();
    TextRecords::Hold(glyph->mMarkFont);
    // A label without a colour style leaves mColor null, and Draw then passes a null colour.
    if (const CQZ_CSSComputedColor* color = label->GetColorStyle(context)) {
        glyph->mColor = color;
        ColorRecords::Hold(color);
    }
    const CQZ_CSSTextAlignValue* align = label->GetTextAlignment(context);
    glyph->mAlign = align ? align->mKind : CQZ_CSSTextAlignValue::kLeft;
    // The origins the drawing passes through: the text frame's content, the line, the run's
    // placement, the label's rectangle and its content.
    const float lineX = text->GetRect().GetX() + text->GetContentRect().GetX() + line.GetX();
    const float lineY = text->GetRect().GetY() + text->GetContentRect().GetY() + line.GetY();
    CQZ_VRunPlacement placement;
    line.GetRun(0)->GetVerticalPosition(context, placement);
    const CQZ_Rect& rect = label->GetRect();
    const CQZ_Rect& content = label->GetContentRect();
    // The offsets add up from the outside in: lineX 10, a run offset of 0, a label at 2 and its
    // content at 1 put the symbol's rectangle at x 13.
    glyph->mRect = CQZ_Rect(lineX + placement.mXOffset + rect.GetX() + content.GetX(),
                            lineY + placement.mAlignedTop + rect.GetY() + content.GetY(), content.GetWidth(),
                            content.GetHeight());
    CQZ_VRun& newline = *line.GetRun(1);
    // This overwrites the symbol's placement, so mRect has to be finished before it.
    newline.GetVerticalPosition(context, placement);
    glyph->mMark = newline.GetMarkText();
    // The mark starts after the symbol's width and stands on the newline's baseline, whereas the
    // symbol was placed by its aligned top.
    glyph->mMarkX = lineX + line.GetRun(0)->GetWidth(line) + placement.mXOffset;
    glyph->mMarkY = lineY + placement.mBaselineY;
    glyph->mFrameRect = marker.GetRect();
    glyph->mContentX = marker.GetContentRect().GetX();
    glyph->mContentY = marker.GetContentRect().GetY();
    glyph->mVisible = visible;
    glyph->mNarrowsLines = marker.HasFlag(CQZ_VFrame::kBesideText) && !marker.HasFlag(CQZ_VFrame::kBoundToElement);
    return Share(glyph);
}

// On each null return, `next` is untouched and still the caller's to release.
const CQZ_VMarkerGlyph* CQZ_VMarkerGlyph::TakeEndMark(CQZ_VFrame_S_Text& text, CQZ_VFrameContext& context,
                                                     const CQZ_Rect& clip, const CQZ_VMarkerGlyph* next)
{
    if (text.GetLines().GetSize() != 1)
        return nullptr;
    CQZ_VLine& line = *text.GetLines().GetAt(0);
    if (line.GetX() < 0.0f)
        return nullptr;
    CQZ_VLineScope scope(line, context);
    if (line.GetRunCount() != 1 || line.GetRun(0)->GetKind() != CQZ_VRun::kKindNewline)
        return nullptr;
    CQZ_VRun& newline = *line.GetRun(0);
    CQZ_CSSComputedStyle* end = newline.GetDrawingStyle(context);
    if (!end || !newline.GetMarkText())
        return nullptr;
    // mFont stays null, which is how ShowsSymbol and Draw tell an end mark from a marker's record.
    auto* glyph = new CQZ_VMarkerGlyph;
    glyph->mMarkFont = &end->GetText();
    TextRecords::Hold(glyph->mMarkFont);
    CQZ_VRunPlacement placement;
    newline.GetVerticalPosition(context, placement);
    glyph->mMark = newline.GetMarkText();
    // The clip's corner is added because the text frame's own offsets start from it: a clip at x
    // 40 and offsets summing to 5 put the mark at 45.
    glyph->mMarkX = clip.GetX() + text.GetRect().GetX() + text.GetContentRect().GetX() + line.GetX() + placement.mXOffset;
    glyph->mMarkY = clip.GetY() + text.GetRect().GetY() + text.GetContentRect().GetY() + line.GetY() + placement.mBaselineY;
    glyph->mRect = clip;
    // Taken over without counting a new hold; the destructor gives it back.
    glyph->moNext = next;
    return Share(glyph);
}

// Draws this record alone and does not follow moNext. Nor does it look at mVisible, which is left
// to the caller.
void CQZ_VMarkerGlyph::Draw(CQZ_VFrameContext_S_Drawing& context) const
{
    if (mFont) {
        context.PushFont(mFont->GetFont(context));
        context.DrawString(mText, static_cast<CQZ_CSSTextAlignValue::Kind>(mAlign),
                           CQZ_CSSVerticalAlignValue::kCenter, mRect, mColor ? mColor->mTextColor : nullptr);
        context.PopFont();
    }
    if (!mMark || !context.HasFlag(CQZ_VFrameContext::kShowFormattingMarks))
        return;
    static const CQZ_Color* const red = QZ_FindNamedColor(L"red");
    CQZ_Rect saved;
    // Only an end mark is clipped, as its mRect is the clip; in a marker's record mRect is the
    // symbol's rectangle, and the mark lies beyond it. `saved` is filled only here, so the restore
    // below has the same condition.
    if (!mFont)
        context.PushClipRect(mRect, saved);
    context.PushFont(mMarkFont->GetFont(context));
    context.DrawTextSimple(mMarkX, mMarkY, mMark, 1, red, 0.0f, false);
    context.PopFont();
    if (!mFont)
        context.SetClipRect(saved);
}
