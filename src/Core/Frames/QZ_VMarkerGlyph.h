// CQZ_VMarkerGlyph: what a list marker's frame draws once its block's contents and inner frames are given back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_Rect.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

class CQZ_CSSComputedColor;
class CQZ_CSSComputedText;
class CQZ_VFrame;
class CQZ_VFrameContext;
class CQZ_VFrameContext_S_Drawing;
class CQZ_VFrame_S_Text;

// A list has a marker for each item, and a marker laid out as its block's content took a paragraph,
// a symbol element, their styles, a text frame, a line, its runs and the symbol's frame: most of
// what the item cost. Where that marker shows one symbol on one line with nothing else to draw,
// the layout keeps this record of the drawing instead, and the marker's frame keeps its place and
// size. Positions are in the marker frame's content coordinates; the text and colour records are
// held in the shared tables, so the drawing reads the fonts of its own device. The markers of a
// list draw alike, so equal records are one, held by the process (the layout thread makes them,
// any thread may let them go) and deleted with their last hold. A marker frame that draws nothing
// of its own is let go too: the record keeps where it stood, which the drawing, the highlight and
// the item's lines beside it read instead.
class CQZ_VMarkerGlyph : public CQZ_PoolAllocated
{
public:
    CQZ_VMarkerGlyph(const CQZ_VMarkerGlyph&) = delete;
    CQZ_VMarkerGlyph& operator=(const CQZ_VMarkerGlyph&) = delete;

    // A hold of the record of the marker frame's drawing, when it lays out to exactly one symbol on
    // one line with no box, background, outline, clip or visibility of its own; null otherwise, and
    // the marker keeps its frames.
    static const CQZ_VMarkerGlyph* Take(CQZ_VFrame& marker, CQZ_VFrameContext& context);
    // A hold of a record with no symbol and only the end mark of the text frame's one line, when
    // that line holds nothing but its end. A page whose header or footer frame gives back a text
    // frame drawing nothing else keeps these, so that a view showing formatting marks still draws
    // the mark: positions are in the page's content coordinates, `clip` being the frame's content
    // box there (the mark is cut to it, as the frame cut its paragraph). The record goes on with
    // `next`, the page's list so far, taking over the caller's hold of it; on null the caller
    // keeps that hold.
    static const CQZ_VMarkerGlyph* TakeEndMark(CQZ_VFrame_S_Text& text, CQZ_VFrameContext& context, const CQZ_Rect& clip,
                                               const CQZ_VMarkerGlyph* next);
    // Gives back a hold Take answered; null is let alone.
    static void Release(const CQZ_VMarkerGlyph* glyph);
    // The records held, for the tests.
    static int32_t GetHeldCount();

    // Draws with the origin at the marker frame's content (at the page's, for an end mark alone), as
    // the symbol's frame and its line's end did: the symbol centred in its rectangle, and in
    // formatting-mark views the line's mark. A list's further records are drawn by their holder.
    void Draw(CQZ_VFrameContext_S_Drawing& context) const;

    // False for a record of an end mark alone.
    bool ShowsSymbol() const { return mFont != nullptr; }
    // The next end mark of a page's list; null at its end and for a marker's record.
    const CQZ_VMarkerGlyph* GetNext() const { return moNext; }
    const CQZ_String& GetText() const { return mText; }
    float GetMarkX() const { return mMarkX; }
    float GetMarkY() const { return mMarkY; }
    const CQZ_Rect& GetRect() const { return mRect; }
    // The marker frame's rectangle in its item's content coordinates, and its content's offset in it.
    const CQZ_Rect& GetFrameRect() const { return mFrameRect; }
    float GetContentX() const { return mContentX; }
    float GetContentY() const { return mContentY; }
    // Whether the marker showed (drawn then, or in views that draw everything).
    bool IsVisible() const { return mVisible; }
    // Whether lines of its item beside it were narrowed by it as by a float that flows around.
    bool NarrowsLines() const { return mNarrowsLines; }

    bool Equals(const CQZ_VMarkerGlyph& other) const;
    size_t Hash() const;

private:
    CQZ_VMarkerGlyph() = default;
    // Only Share and Release delete: others hold the record too.
    ~CQZ_VMarkerGlyph();
    static const CQZ_VMarkerGlyph* Share(CQZ_VMarkerGlyph* made);

    CQZ_String mText;
    const CQZ_CSSComputedText* mFont = nullptr;
    const CQZ_CSSComputedColor* mColor = nullptr;
    const CQZ_CSSComputedText* mMarkFont = nullptr;
    const wchar_t* mMark = nullptr;
    // The symbol's rectangle; for an end mark alone, the clip.
    CQZ_Rect mRect;
    // A hold: equal lists are one record each step of the way.
    const CQZ_VMarkerGlyph* moNext = nullptr;
    CQZ_Rect mFrameRect;
    float mContentX = 0.0f;
    float mContentY = 0.0f;
    float mMarkX = 0.0f;
    float mMarkY = 0.0f;
    int32_t mAlign = 0;
    bool mVisible = true;
    bool mNarrowsLines = false;
    mutable uint32_t mHolds = 1; // under the table's lock
};
