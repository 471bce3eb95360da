// CQZ_VRun: placement, display and mark texts, and the drawing passes: text, backgrounds, marks, decorations, boxes and objects.
#include <cwctype>

#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "QZ_VTabStop.h"

namespace
{
using Drawing = CQZ_VFrameContext_S_Drawing;
using Align = CQZ_CSSVerticalAlignValue;

// Decoration styles count from 1 (normal); a box's last style is 3 (double), its off is 4.
constexpr int32_t kStyleNormal = 1;
constexpr int32_t kBoxStyleLast = 3;
constexpr float kThinnestPen = 0.0f;
constexpr float kMisspellingPen = 1.0f;

// The mark that stands for a run of one character of the kind, and for each character of a longer run.
struct MarkRow
{
    int32_t mKind;
    const wchar_t* mSingle;
    wchar_t mRepeated;
};

// GetMarkText searches this table by kind; a kind without a row, such as plain text, has no mark.
// Except in the object row, both columns name the same character, once in hex and once in decimal
// (0xB7 is 183), so a mark looks the same alone and in a row.
const MarkRow kMarks[] = {
    {CQZ_VRun::kKindSpaces, L"\x00B7", 183},   {CQZ_VRun::kKindNoBreakSpaces, L"\x00B7", 183},
    {CQZ_VRun::kKindTab, L"\x00BB", 187},      {CQZ_VRun::kKindBreak, L"\x00A6", 166},
    {CQZ_VRun::kKindNewline, L"\x00B6", 182},  {CQZ_VRun::kKindSoftHyphen, L"-", 45},
    {CQZ_VRun::kKindHyphenMark, L"-", 45},      {CQZ_VRun::kKindObject, L"\x0092", 183},
};

// One line of a decoration style: its pen style and where it lies from the decoration's y.
struct DecorationRow
{
    int32_t mStyle;
    int32_t mLineStyle;
    float mFirst;
    float mSecond; // used when the style draws two lines
    bool mTwice;
};

const DecorationRow kOverlines[] = {
    {1, Drawing::kLineSolid, 0, 0, false}, {2, Drawing::kLineDashed, 0, 0, false}, {3, Drawing::kLineSolid, 0, 2, true}};
// The style numbers differ from table to table: 3 is dotted here but double for overlines and
// line-throughs, and the double underline is 4. A style must be looked up in the table of its own
// decoration.
const DecorationRow kUnderlines[] = {{1, Drawing::kLineSolid, 0, 0, false},
                                     {2, Drawing::kLineDashed, 0, 0, false},
                                     {3, Drawing::kLineDotted, 0, 0, false},
                                     {4, Drawing::kLineSolid, 0, 2, true}};
const DecorationRow kLineThroughs[] = {
    {1, Drawing::kLineSolid, 0, 0, false}, {2, Drawing::kLineDashed, 0, 0, false}, {3, Drawing::kLineSolid, -1, 1, true}};

// Box edges: 3 (double) is drawn dotted.
const int32_t kBoxLineStyles[] = {Drawing::kLineSolid, Drawing::kLineDashed, Drawing::kLineDotted};
// Tab leaders take the underline's geometry: 1 dotted, 2 dashed, 3 underlined.
const int32_t kLeaderUnderlineStyles[] = {3, 2, 1};

// Null for a style without a row, which callers take as nothing to draw; this is how 0 or an off
// value passes through without a test of its own.
template <size_t N>
const DecorationRow* FindDecoration(const DecorationRow (&rows)[N], int32_t style)
{
    for (const DecorationRow& row : rows)
        if (row.mStyle == style)
            return &row;
    return nullptr;
}

struct NamedColors
{
    const CQZ_Color* mGray = QZ_FindNamedColor(L"gray");
    const CQZ_Color* mGreen = QZ_FindNamedColor(L"green");
    const CQZ_Color* mRed = QZ_FindNamedColor(L"red");
};

// The colours are looked up by name once, at the first call, and every later drawing shares the
// same pointers.
const NamedColors& Colors()
{
    static const NamedColors colors;
    return colors;
}

// Header and footer flows draw their text gray on screen.
bool IsInHeaderOrFooter(const CQZ_VFrame* frame)
{
    // Climbs from the frame itself through all its parents, so text nested deep inside a header,
    // in a box for example, is found too. A null frame gives false.
    for (; frame; frame = frame->GetParent()) {
        const int32_t layer = frame->GetLayer();
        if (layer == CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader || layer == CQZ_VFrame_S_Box_S_PageFrame::kFlowFooter)
            return true;
    }
    return false;
}

bool IsSpaceKind(int32_t kind)
{
    return kind == CQZ_VRun::kKindSpaces || kind == CQZ_VRun::kKindNoBreakSpaces;
}

// Selects the run's font (the reduced one for small capitals) and pops it when it goes.
class RunFont
{
public:
    RunFont(const CQZ_CSSComputedText& text, CQZ_VFrameContext& context, bool smallCaps) : mContext(context)
    {
        if (smallCaps)
            text.SelectSmallCapsFont(context);
        else
            context.PushFont(text.GetFont(context));
    }
    // One pop answers either branch of the constructor, so both ways of selecting must leave
    // exactly one font pushed.
    ~RunFont() { mContext.PopFont(); }
    RunFont(const RunFont&) = delete;
    RunFont& operator=(const RunFont&) = delete;

private:
    CQZ_VFrameContext& mContext;
};

// Moves the origin for one step and back.
class OriginShift
{
public:
    OriginShift(CQZ_VFrameContext& context, float dx, float dy) : mContext(context), mSaved(context.GetOrigin())
    {
        context.MoveOrigin(dx, dy);
    }
    // Puts back the saved origin instead of moving by the opposite amounts, so whatever the step
    // itself did to the origin is undone as well and no rounding adds up over many runs.
    ~OriginShift() { mContext.SetOrigin(mSaved); }
    OriginShift(const OriginShift&) = delete;
    OriginShift& operator=(const OriginShift&) = delete;

private:
    CQZ_VFrameContext& mContext;
    CQZ_Point mSaved;
};

} // namespace

// h and d are the run's box height and descent; H, A and D the line's height, ascent and descent;
// both results are tops measured down from the line's top. With H 20, A 13, D 5, h 12 and d 3 the
// baseline top is 20 - 5 + 3 - 12 = 6, which sets the box's baseline at 6 + 9 = 15, the line's
// own. From there super gives 3, sub and bottom 8, text top 2, text bottom 11, top 0 and centre 4.
void CQZ_VRun::PlaceVertically(int32_t alignKind, float h, float d, float H, float A, float D, float& baselineTop,
                               float& alignedTop)
{
    baselineTop = H - D + d - h;
    switch (alignKind) {
    case Align::kSub:
    case Align::kBottom:
    case Align::kAbsoluteBottom:
        alignedTop = H - h;
        return;
    case Align::kSuper:
        alignedTop = baselineTop - d;
        return;
    case Align::kTextTop:
        alignedTop = H - (A + D);
        return;
    case Align::kTextBottom:
        alignedTop = baselineTop + D;
        return;
    case Align::kTop:
    case Align::kAbsoluteTop:
        alignedTop = 0.0f;
        return;
    case Align::kCenter:
        alignedTop = H / 2 - h / 2;
        return;
    default:
        alignedTop = baselineTop;
        return;
    }
}

// Works on the context's current line, which must be the one that holds this run. Without a line,
// or with a metric index past the line's pairs, the placement stays as its constructor leaves it.
void CQZ_VRun::GetVerticalPosition(CQZ_VFrameContext& context, CQZ_VRunPlacement& placement)
{
    placement = CQZ_VRunPlacement();
    const CQZ_VLine* line = context.GetCurrentLine();
    if (!line || mMetricIndex >= line->GetMetricPairCount())
        return;
    const CQZ_VMetricPair& pair = line->GetMetricPair(mMetricIndex);
    const float h = pair.mBoxHeight;
    const float d = pair.mDescent;
    // Out-of-flow objects are placed in line coordinates already; their runs add nothing.
    if (!HasFlag(kOutOfFlow)) {
        CQZ_CSSComputedStyle* style = GetStyle(context);
        const int32_t kind = style ? style->GetText().mVerticalAlign.mKind : Align::kBaseline;
        PlaceVertically(kind, h, d, line->GetHeight(), line->GetAscent(), line->GetDescent(), placement.mBaselineTop,
                        placement.mAlignedTop);
        // Relative offsets count only while the context is positioning and only in the frame that
        // starts at the paragraph's first index; a later frame of the same paragraph leaves its
        // runs unmoved.
        if (style && style->IsRelativelyPositioned() &&
            context.HasFlag(CQZ_VFrameContext::kPositioning) && line->GetFrame()->GetFirstIndex() == 0) {
            const CQZ_CSSComputedBox& box = style->GetBox();
            placement.mXOffset += QZ_ConvertToPoints(box.mLeft.mNumber, box.mLeft.mUnit);
            placement.mAlignedTop += QZ_ConvertToPoints(box.mTop.mNumber, box.mTop.mUnit);
        }
    }
    // Taken from the aligned top after any relative offset, so text, which is drawn at this
    // baseline, moves along with super, sub and top offsets. In the example of PlaceVertically a
    // super run's baseline is 3 + 12 - 3 = 12, above the line's 15.
    placement.mBaselineY = placement.mAlignedTop + h - d;
}

// Looks the style up at the run's first character and tells the paragraph whether the line is its
// first, as the style may differ there. Null without a current line or a paragraph; callers have
// to test for it.
CQZ_CSSComputedStyle* CQZ_VRun::GetStyle(CQZ_VFrameContext& context) const
{
    const CQZ_VLine* line = context.GetCurrentLine();
    CQZ_Content_S_Paragraph* paragraph = line ? line->GetParagraph() : nullptr;
    return paragraph ? paragraph->GetStyleRunAt(mStart, line->GetFirst() == 0, context) : nullptr;
}

// The style runs are built with each link's state style in them, so a link run's style run is
// already the style of its link attribute.
CQZ_CSSComputedStyle* CQZ_VRun::GetDrawingStyle(CQZ_VFrameContext& context) const
{
    return GetStyle(context);
}

// Returns either the run's own cached copy or text read through the caller's span, so the span has
// to live as long as the text is used, as in RunPaint::Text. The length to draw is mLength. Null
// when the run reaches outside the paragraph's text.
const wchar_t* CQZ_VRun::GetDisplayText(const CQZ_VLine& line, CQZ_TextSpan& span)
{
    const int32_t kind = GetKind();
    // Only text kinds cache their display text; the others cache their marks.
    const bool textual = kind == kKindText || kind == kKindSoftHyphen || kind == kKindHyphenMark;
    if (textual && (mKindBits & kDisplayTextCached) && moExtra && moExtra->moDisplayText)
        return moExtra->moDisplayText;
    const CQZ_Content_S_Paragraph* paragraph = line.GetParagraph();
    if (!paragraph || mStart < 0 || mStart + mLength > paragraph->GetCharacterCount())
        return nullptr;
    static const wchar_t kNoText[] = L"";
    const wchar_t* text =
        mLength > 0 ? reinterpret_cast<const wchar_t*>(span.Read(paragraph->GetText(), mStart, mLength)) : kNoText;
    const int32_t transform = moExtra ? moExtra->mTransform : CQZ_CSSComputedText::kTransformNone;
    if (!textual || transform == CQZ_CSSComputedText::kTransformNone || mLength == 0)
        return text;
    // The copy is made once and kept on the run, so that repeated drawing does not transform the
    // text again.
    wchar_t* copy = new wchar_t[mLength + 1];
    // The same rule as measuring, so a word is capitalised where it starts, not where a run does.
    int32_t previous = mStart > 0 ? paragraph->GetCharAt(mStart - 1) : 0;
    for (int32_t i = 0; i < mLength; ++i) {
        copy[i] = static_cast<wchar_t>(CQZ_CSSComputedText::TransformCharacter(transform, text[i], previous));
        // Keeps the character as the paragraph has it, not as transformed, because the rule judges
        // word starts by the source text. A run that begins in the middle of a word starts with
        // the letter before it as previous; at the paragraph's start it is 0.
        previous = text[i];
    }
    copy[mLength] = 0;
    // moExtra cannot be null here: without it the transform would be none and the plain text would
    // have been returned above.
    delete[] moExtra->moDisplayText;
    moExtra->moDisplayText = copy;
    mKindBits |= kDisplayTextCached;
    return copy;
}

// A run of one character, or none, returns the table's constant without allocating. A longer one
// builds a string with one mark for each character, three spaces giving three marks, and keeps it
// in the same slot as the display text; the run owns it and callers must not free it.
const wchar_t* CQZ_VRun::GetMarkText()
{
    const int32_t kind = GetKind();
    for (const MarkRow& row : kMarks) {
        if (row.mKind != kind)
            continue;
        if (mLength <= 1)
            return row.mSingle;
        if ((mKindBits & kDisplayTextCached) && moExtra && moExtra->moDisplayText)
            return moExtra->moDisplayText;
        wchar_t* marks = new wchar_t[mLength + 1];
        for (int32_t j = 0; j < mLength; ++j)
            marks[j] = row.mRepeated;
        marks[mLength] = 0;
        CQZ_VRunExtra& extra = GetExtra();
        delete[] extra.moDisplayText;
        extra.moDisplayText = marks;
        mKindBits |= kDisplayTextCached;
        return marks;
    }
    return nullptr;
}

float CQZ_VRun::GetWidth(const CQZ_VLine& line) const
{
    return line.GetRunWidth(*this);
}

// Agrees with Paint, which draws an invisible run only as marks and only while the context shows
// them.
bool CQZ_VRun::IsPaintable(const CQZ_VFrameContext& context) const
{
    return IsVisible() || context.HasFlag(CQZ_VFrameContext::kShowFormattingMarks);
}

// Gives the size alone, with its corner at 0, 0. For a run without an object the caller's rect is
// left untouched, so it should hold a sensible value beforehand.
void CQZ_VRun::GetRect(CQZ_Rect& rect) const
{
    if (const CQZ_VFrame* object = GetObject())
        rect = CQZ_Rect(0, 0, object->GetRect().GetWidth(), object->GetRect().GetHeight());
}

// As high as the whole line and not just the run's box; Update hands this area on for blinking
// text.
CQZ_Rect CQZ_VRun::GetLineRect(const CQZ_VLine& line) const
{
    return CQZ_Rect(0, 0, GetWidth(line), line.GetHeight());
}

// Adds the object's place to a point measured from the object's corner: 3, 4 in an object at 10, 2
// becomes 13, 6. Without an object the point comes back as it is.
CQZ_Point CQZ_VRun::ToLineCoordinates(const CQZ_VLine&, const CQZ_Point& point) const
{
    const CQZ_VFrame* object = GetObject();
    if (!object)
        return point;
    return CQZ_Point(point.GetX() + object->GetRect().GetX(), point.GetY() + object->GetRect().GetY());
}

// Three parts add up: the context's origin, which the caller must have set for this run, the run's
// placement in the line and the object's own rect. For an out-of-flow object the placement adds
// nothing, and its rect alone says where in the line it lies.
CQZ_Rect CQZ_VRun::GetObjectRect(CQZ_VFrameContext& context)
{
    const CQZ_VFrame* object = GetObject();
    if (!object)
        return CQZ_Rect();
    CQZ_VRunPlacement placement;
    GetVerticalPosition(context, placement);
    const CQZ_Rect& rect = object->GetRect();
    return CQZ_Rect(context.GetOrigin().GetX() + placement.mXOffset + rect.GetX(),
                    context.GetOrigin().GetY() + placement.mAlignedTop + rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

CQZ_Rect CQZ_VRun::GetObjectContentRect(CQZ_VFrameContext& context)
{
    const CQZ_VFrame* object = GetObject();
    if (!object)
        return CQZ_Rect();
    const CQZ_Rect outer = GetObjectRect(context);
    const CQZ_Rect& content = object->GetContentRect();
    // The content rect is measured from the object's corner, so it is shifted by the outer rect's
    // corner to share its coordinates.
    return CQZ_Rect(outer.GetX() + content.GetX(), outer.GetY() + content.GetY(), content.GetWidth(),
                    content.GetHeight());
}

CQZ_Rect CQZ_VRun::GetFloatMarginRect(CQZ_VFrameContext& context)
{
    CQZ_Rect rect = GetObjectRect(context);
    CQZ_VFrame* object = GetObject();
    if (!object || !object->GetContent())
        return rect;
    const CQZ_CSSLengthBox& margins = object->GetContent()->GetComputedStyleFor(context).GetBox().mMargins;
    // One horizontal margin that is not zero is enough to keep the rect as it is; the extra room
    // is given only to an object with neither.
    if (margins.mLeft.mNumber != 0.0f || margins.mRight.mNumber != 0.0f)
        return rect;
    // Despite its name this holds points: 4 px converted. It goes on each side, so the width grows
    // by twice as much, while top and height stay.
    const float pixels = QZ_ConvertToPoints(4.0f, QZ_CSS_VALUE_PX);
    return CQZ_Rect(rect.GetX() - pixels, rect.GetY(), rect.GetWidth() + 2 * pixels, rect.GetHeight());
}

namespace
{

// What one run's drawing needs, worked out once.
struct RunPaint
{
    CQZ_VRun& mRun;
    CQZ_VFrameContext_S_Drawing& mContext;
    CQZ_VLine& mLine;
    CQZ_CSSComputedStyle& mStyle;
    const CQZ_CSSComputedText& mText;
    CQZ_VRunPlacement mPlacement;
    float mWidth;

    // The placement comes from the context's current line and the width from `line`, so the two
    // must be the same line; both paint functions pass the one they got from the context. The
    // struct keeps references and is meant to live only within one call.
    RunPaint(CQZ_VRun& run, CQZ_VFrameContext_S_Drawing& context, CQZ_VLine& line, CQZ_CSSComputedStyle& style)
        : mRun(run), mContext(context), mLine(line), mStyle(style), mText(style.GetText()), mWidth(run.GetWidth(line))
    {
        run.GetVerticalPosition(context, mPlacement);
    }

    float LineBaseline() const { return mLine.GetHeight() - mLine.GetDescent(); }

    void Background()
    {
        const int32_t kind = mRun.GetKind();
        // Breaks and newlines get no background. For other runs it fills the line's full height,
        // so neighbours in different font sizes form an even band.
        if (kind == CQZ_VRun::kKindBreak || kind == CQZ_VRun::kKindNewline || !mStyle.HasColorProperties())
            return;
        const CQZ_Color* background = mStyle.GetColor().mBackground.mColor;
        if (background)
            mContext.FillRect(CQZ_Rect(0, 0, mWidth, mLine.GetHeight()), background);
    }

    // Later tests override earlier ones: the style's colour, then green for marked runs, then
    // green for named links. The header and footer gray goes before them all, but not in print or
    // browser mode, where such text keeps its style's colour. Null means that no colour was set,
    // and is passed on to the drawing call.
    const CQZ_Color* TextColor()
    {
        const bool pageFlow = IsInHeaderOrFooter(mLine.GetFrame());
        if (pageFlow && !mContext.IsPrinting() && !mContext.HasFlag(CQZ_VFrameContext::kBrowserMode))
            return Colors().mGray;
        const CQZ_Color* color = mStyle.HasColorProperties() ? mStyle.GetColor().mTextColor : nullptr;
        if (mRun.HasFlag(CQZ_VRun::kMarked) && mContext.HasViewFlag(CQZ_VFrameContext::kMarkStyleRuns) && !pageFlow)
            color = Colors().mGreen;
        if ((mStyle.GetRunMarks() & CQZ_Attribute::kRunMarkLink) &&
            mContext.HasViewFlag(CQZ_VFrameContext::kMarkNamedLinks)) {
            // The cast is tried only once the style says that the run belongs to a link; a link
            // without a name keeps the colour found so far.
            auto* link = dynamic_cast<CQZ_Attribute_S_Link*>(mLine.GetParagraph()->GetLinkAt(mRun.mStart));
            if (link && link->GetName())
                color = Colors().mGreen;
        }
        return color;
    }

    void Text()
    {
        CQZ_TextSpan span;
        const wchar_t* text = mRun.GetDisplayText(mLine, span);
        if (!text)
            return;
        const CQZ_Color* color = TextColor();
        // Only the first coloured text sets the fallback while none is set; later runs leave it
        // alone. Paint calls this before Decorations, so an underline without a colour of its own
        // can already take the text's.
        if (color && !mContext.HasFallbackDecorationColor())
            mContext.SetFallbackDecorationColor(*color);
        mContext.DrawTextWithAdvances(mLine.GetAdvances(mRun.mStart), 0, mRun.mLength, mPlacement.mXOffset,
                                      mPlacement.mBaselineY, text, color);
    }

    void Marks()
    {
        const wchar_t* marks = mRun.GetMarkText();
        if (!marks)
            return;
        const int32_t kind = mRun.GetKind();
        const CQZ_Color* color = kind == CQZ_VRun::kKindNoBreakSpaces ? Colors().mGreen : Colors().mRed;
        // Word spacing goes to the marks of spaces alone, since only those stand for characters
        // that it widens.
        const float spacing = IsSpaceKind(kind) ? mText.mWordSpacing : 0.0f;
        mContext.DrawTextSimple(mPlacement.mXOffset, mPlacement.mBaselineY, marks, mRun.mLength, color, spacing, false);
    }

    // The style's second colour wins, then the fallback left by drawn text; null when there is
    // neither.
    const CQZ_Color* DecorationColor() const
    {
        if (mStyle.HasColorProperties() && mStyle.GetColor().mSecondColor)
            return mStyle.GetColor().mSecondColor;
        return mContext.HasFallbackDecorationColor() ? &mContext.GetFallbackDecorationColor() : nullptr;
    }

    void Rule(const DecorationRow& row, float y)
    {
        const float left = mPlacement.mXOffset;
        const float right = left + mWidth;
        const CQZ_Color* color = DecorationColor();
        mContext.DrawLine(left, y + row.mFirst, right, y + row.mFirst, color, row.mLineStyle, kThinnestPen);
        if (row.mTwice)
            mContext.DrawLine(left, y + row.mSecond, right, y + row.mSecond, color, row.mLineStyle, kThinnestPen);
    }

    // Heights come from the line and not from the run's alignment, so a line under mixed sizes or
    // raised text stays straight. With H 20, A 13 and D 5 the overline lies at 2, the underline at
    // 16 and the line-through at 0.75 * 15 = 11.25; a double line-through is drawn at 10.25 and
    // 12.25.
    void Decorations()
    {
        const int32_t kind = mRun.GetKind();
        // Tabs, breaks, hyphens and objects take no decoration. Spaces do, unless the style
        // decorates by word, which leaves the gaps between words bare.
        if (kind != CQZ_VRun::kKindText && !IsSpaceKind(kind))
            return;
        const bool text = kind == CQZ_VRun::kKindText;
        const float H = mLine.GetHeight();
        const float D = mLine.GetDescent();
        if (const DecorationRow* row = FindDecoration(kOverlines, mText.mOverlineStyle))
            if (text || !mText.mOverlineByWord)
                Rule(*row, H - (D + mLine.GetAscent()));
        if (const DecorationRow* row = FindDecoration(kUnderlines, mText.mUnderlineStyle))
            if (text || !mText.mUnderlineByWord)
                Rule(*row, LineBaseline() + 1);
        if (const DecorationRow* row = FindDecoration(kLineThroughs, mText.mLineThroughStyle))
            if (text || !mText.mLineThroughByWord)
                Rule(*row, 0.75f * (H - D));
    }

    void TabLeader()
    {
        const int32_t leader = mRun.moExtra ? mRun.moExtra->mLeader : 0;
        // Guards the table index below as well as sorting out tabs without a leader; a run without
        // an extra record counts as 0.
        if (leader < CQZ_VTabStop::kDotted || leader > CQZ_VTabStop::kUnderlined)
            return;
        // A dotted leader, 1, reads entry 0 and gets underline style 3, the dotted row; an
        // underlined one, 3, reads entry 2 and gets style 1, the solid row.
        if (const DecorationRow* row = FindDecoration(kUnderlines, kLeaderUnderlineStyles[leader - CQZ_VTabStop::kDotted]))
            Rule(*row, LineBaseline() + 1);
    }

    void Object()
    {
        CQZ_VFrame* object = mRun.GetObject();
        if (!object)
            return;
        OriginShift shift(mContext, mPlacement.mXOffset, mPlacement.mAlignedTop);
        object->Draw(mContext);
    }

    void Box(const CQZ_VMetricPair& pair)
    {
        const int32_t style = mText.mBoxStyle;
        // Styles count from 1 and the table from 0, so this range check is also what keeps `style
        // - 1` inside its three entries.
        if (style < kStyleNormal || style > kBoxStyleLast)
            return;
        const int32_t lineStyle = kBoxLineStyles[style - 1];
        const CQZ_Color* color = DecorationColor();
        const float left = mPlacement.mXOffset - 1;
        const float top = mPlacement.mAlignedTop - 1;
        const float right = left + mWidth;
        const float bottom = top + pair.mBoxHeight;
        mContext.DrawLine(left, top, right, top, color, lineStyle, kThinnestPen);
        mContext.DrawLine(left, bottom, right, bottom, color, lineStyle, kThinnestPen);
        // Every boxed run draws its top and bottom, but the sides only where the box opens or
        // closes, so several runs in a row look like one box and not like a chain of them.
        if (mRun.mKindBits & CQZ_VRun::kBoxOpens)
            mContext.DrawLine(left, top, left, bottom, color, lineStyle, kThinnestPen);
        if (mRun.mKindBits & CQZ_VRun::kBoxCloses)
            mContext.DrawLine(right, top, right, bottom, color, lineStyle, kThinnestPen);
    }
};

} // namespace

// The order is what puts things on top of each other: background first, then the content, then
// decorations over it. Nothing is drawn without a current line or a style.
void CQZ_VRun::Paint(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_VLine* line = context.GetCurrentLine();
    CQZ_CSSComputedStyle* style = line ? GetDrawingStyle(context) : nullptr;
    if (!style)
        return;
    const bool marks = context.HasFlag(CQZ_VFrameContext::kShowFormattingMarks);
    RunPaint paint(*this, context, *line, *style);
    if (!IsVisible()) {
        if (marks) {
            // Marks of invisible runs use the normal font even where the style asks for small
            // capitals.
            RunFont font(paint.mText, context, false);
            paint.Marks();
        }
        return;
    }
    RunFont font(paint.mText, context, (mKindBits & kSmallCaps) != 0);
    // Counted only for visible runs, as invisible ones have returned by now.
    if (paint.mText.mBlinkStyle == kStyleNormal)
        context.CountBlink();
    // An out-of-flow object lies elsewhere, so its run gets neither background nor decorations at
    // its place in the text.
    const bool outOfFlow = HasFlag(kOutOfFlow);
    if (!outOfFlow)
        paint.Background();
    switch (GetKind()) {
    case kKindText:
        paint.Text();
        break;
    case kKindTab:
        paint.TabLeader();
        if (marks)
            paint.Marks();
        break;
    case kKindSoftHyphen:
    case kKindHyphenMark:
        // The mark takes the hyphen's place here; drawing both would set one over the other.
        if (marks)
            paint.Marks();
        else
            paint.Text();
        break;
    case kKindObject:
        paint.Object();
        break;
    case kKindSpaces:
    case kKindNoBreakSpaces:
    case kKindBreak:
    case kKindNewline:
        // Blanks and line ends show nothing of their own without marks, yet spaces still go on to
        // Decorations below, which keeps an underline unbroken between words.
        if (marks)
            paint.Marks();
        break;
    default:
        break;
    }
    if (!outOfFlow)
        paint.Decorations();
}

void CQZ_VRun::PaintBoxAndMarks(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_VLine* line = context.GetCurrentLine();
    CQZ_CSSComputedStyle* style = line ? GetDrawingStyle(context) : nullptr;
    if (!style)
        return;
    const CQZ_CSSComputedText& text = style->GetText();
    const bool boxed = text.mBoxStyle >= kStyleNormal && text.mBoxStyle <= kBoxStyleLast;
    const bool misspelt = line->GetParagraph()->GetMisspellingAt(mStart) != nullptr;
    // Most of the work, selecting the font and placing the run, is skipped for a run with neither
    // a box nor a misspelling.
    if (!boxed && !misspelt)
        return;
    RunFont font(text, context, (mKindBits & kSmallCaps) != 0);
    RunPaint paint(*this, context, *line, *style);
    // The metric index is checked because the box takes its height from that pair; a run without
    // one gets no box.
    if (boxed && mMetricIndex < line->GetMetricPairCount())
        paint.Box(line->GetMetricPair(mMetricIndex));
    // The box prints but the misspelling line is for the screen only. It lies where an underline
    // would, 1 below the baseline, and runs the width of the run.
    if (misspelt && !context.IsPrinting()) {
        const float y = paint.LineBaseline() + 1;
        context.DrawLine(paint.mPlacement.mXOffset, y, paint.mPlacement.mXOffset + paint.mWidth, y, Colors().mRed,
                         CQZ_VFrameContext_S_Drawing::kLineSolid, kMisspellingPen);
    }
}

void CQZ_VRun::DrawObjectInline(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_VFrame* object = GetObject();
    CQZ_VLine* line = context.GetCurrentLine();
    if (!object || !line || !context.HasFlag(CQZ_VFrameContext::kShowGlyphs))
        return;
    CQZ_VFrame* glyph = object->GetAnchorGlyph();
    if (!glyph)
        return;
    const CQZ_Rect& rect = glyph->GetRect();
    // Takes the glyph's own position back out and stands it on the line's baseline at the run's
    // left edge. With H 20, D 5 and a glyph 10 high at 2, 1 the shift is -2, 4, so its rect runs
    // from 5 to 15, the baseline.
    OriginShift shift(context, -rect.GetX(), line->GetHeight() - line->GetDescent() - rect.GetHeight() - rect.GetY());
    glyph->Draw(context);
}

// An object's frame gets every mode, under the same origin shift as when it is drawn. Runs without
// an object matter only to the blink mode, where each blinking one adds its area of the line; they
// return 0 either way.
int32_t CQZ_VRun::Update(CQZ_VFrameContext_S_Update& context)
{
    CQZ_VLine* line = context.GetCurrentLine();
    if (!line)
        return 0;
    if (CQZ_VFrame* object = GetObject()) {
        CQZ_VRunPlacement placement;
        GetVerticalPosition(context, placement);
        OriginShift shift(context, placement.mXOffset, placement.mAlignedTop);
        return object->Update(context);
    }
    if (context.GetMode() != CQZ_VFrameContext_S_Update::kBlink)
        return 0;
    CQZ_CSSComputedStyle* style = GetStyle(context);
    if (style && style->GetText().mBlinkStyle == kStyleNormal)
        context.AddRect(GetLineRect(*line));
    return 0;
}

// True means that the object stayed where it was, or that there is nothing to place; false when
// its placing failed or its saved rect changed in position or size.
bool CQZ_VRun::RefreshObject(CQZ_VLayoutPass& pass)
{
    CQZ_VFrame* object = GetObject();
    CQZ_VFrameContext_S_Layout* context = pass.mLayoutContext;
    if (!object || !context)
        return true;
    CQZ_CSSComputedStyle* style = GetStyle(*context);
    if (style)
        style->GetText().SelectFont(*context);
    CQZ_VRunPlacement placement;
    GetVerticalPosition(*context, placement);
    // Copied by value on purpose: the same getter is read again after the placing and SaveExtent,
    // and a reference would then compare the new rect with itself.
    const CQZ_Rect before = object->GetPreviousRect();
    bool placed;
    {
        OriginShift shift(*context, placement.mXOffset, placement.mAlignedTop);
        placed = object->PlaceAfterLayout(pass);
    }
    object->SaveExtent(*context);
    // Balances the SelectFont above under the same style test, so the context's fonts end as they
    // began.
    if (style)
        style->GetText().DeselectFont(*context);
    const CQZ_Rect& after = object->GetPreviousRect();
    return placed && before.GetX() == after.GetX() && before.GetY() == after.GetY() &&
           before.GetWidth() == after.GetWidth() && before.GetHeight() == after.GetHeight();
}
