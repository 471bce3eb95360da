// QZ_DumpFrameTree: frame trees written through an export context, one line per frame.
#include "QZ_VFrameDump.h"

#include <cstddef>
#include <cstdint>

#include "QZ_CSSDefinition.h"
#include "QZ_ExportContext.h"
#include "QZ_String.h"
#include "QZ_VFrame.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VMarkerGlyph.h"

// At most three decimals, without trailing zeros or point, and never "-0".
void QZ_WriteDumpNumber(CQZ_ExportContext& out, float value)
{
    // Traced: 12.5 becomes "12.500" and then "12.5"; 100 becomes "100.000", "100." and then "100".
    CQZ_String text;
    text.Format(L"%.3f", static_cast<double>(value));
    int32_t length = text.GetLength();
    // The three decimals guarantee a point, which stops the loop: the zeros of 100 before it are
    // kept.
    while (text[length - 1] == L'0')
        --length;
    if (text[length - 1] == L'.')
        --length;
    text = text.Left(length);
    // A small negative value such as -0.0001 is formatted as "-0.000" and cut to "-0"; without
    // this, two equal-looking trees could differ in the sign of a zero.
    if (text.EqualNoCase(L"-0"))
        text = L"0";
    out.WriteString(text);
}

void QZ_WriteDumpPath(CQZ_ExportContext& out, const CQZ_IntArray& path)
{
    // An empty path writes nothing; 0, 2 and 5 give "0/2/5".
    for (int32_t i = 0; i < path.GetSize(); ++i) {
        if (i > 0)
            out.Write(L"/");
        out.WriteNumber(path[i]);
    }
}

namespace {

// Pairs a frame kind with the name written at the start of its line.
struct KindName
{
    CQZ_VFrameKind mKind;
    const wchar_t* mName;
};

// A kind without a row here is still dumped, under the general name ClassName falls back to.
const KindName kKindNames[] = {
    {kFrameKindText, L"Text"},
    {kFrameKindPageFrame, L"Box_S_PageFrame"},
    {kFrameKindPage, L"Box_S_Page"},
    {kFrameKindBlockBox, L"Box_S_Block"},
    {kFrameKindFigure, L"Box_S_Figure"},
    {kFrameKindTable, L"Box_S_Table"},
    {kFrameKindTableRow, L"Box_S_TableRow"},
    {kFrameKindTableCell, L"Box_S_TableCell"},
    {kFrameKindTablePart, L"Box_S_TablePart"},
    {kFrameKindElement, L"Element"},
    {kFrameKindHorizontalRule, L"Element_S_HorizontalRule"},
    {kFrameKindApplet, L"Element_S_Applet"},
    {kFrameKindImage, L"Element_S_Image"},
    {kFrameKindSelectionList, L"Element_S_Select"},
    {kFrameKindTextField, L"Element_S_TextField"},
    {kFrameKindLabel, L"Element_S_Label"},
    {kFrameKindIcon, L"Element_S_Icon"},
    {kFrameKindObject, L"Element_S_Object"},
    {kFrameKindScrollView, L"ScrollView"},
    {kFrameKindClipView, L"ClipView"},
    {kFrameKindVerticalScrollBar, L"ScrollBar_S_Vertical"},
    {kFrameKindHorizontalScrollBar, L"ScrollBar_S_Horizontal"},
    {kFrameKindScrollBarButton, L"ScrollBarButton"},
    {kFrameKindScrollBarHandle, L"ScrollBarHandle"},
    {kFrameKindPlaceholder, L"Placeholder"},
    {kFrameKindAnchorGlyph, L"Anchor"},
};

// The flags in the order of their bytes and bits.
struct FlagName
{
    // Says which of the frame's flag enums the bit belongs to. The same bit value occurs in
    // several of them, so the bit alone would not identify a flag.
    int32_t mByte;
    uint8_t mBit;
    const wchar_t* mName;
};

// Names are written in row order, so moving a row changes the dumped text. The byte must match the
// flag's enum, or HasFlag casts the bit to another enum and tests a different flag.
const FlagName kFlagNames[] = {
    {0, CQZ_VFrame::kValid, L"valid"},
    {0, CQZ_VFrame::kInlineOwned, L"inlineOwned"},
    {0, CQZ_VFrame::kStoppedInside, L"stoppedInside"},
    {0, CQZ_VFrame::kFirstFragment, L"firstFragment"},
    {0, CQZ_VFrame::kLastFragment, L"lastFragment"},
    {0, CQZ_VFrame::kFloating, L"floating"},
    {0, CQZ_VFrame::kHoldsFloats, L"holdsFloats"},
    {0, CQZ_VFrame::kFloatFlag, L"floatFlag"},
    {1, CQZ_VFrame::kWhole, L"whole"},
    {1, CQZ_VFrame::kStyled, L"styled"},
    {1, CQZ_VFrame::kBesideText, L"besideText"},
    {1, CQZ_VFrame::kBoundToElement, L"boundToElement"},
    {1, CQZ_VFrame::kHasBorder, L"hasBorder"},
    {1, CQZ_VFrame::kHasBackground, L"hasBackground"},
    {1, CQZ_VFrame::kNarrowedByFloats, L"narrowedByFloats"},
    {1, CQZ_VFrame::kMovable, L"movable"},
    {2, CQZ_VFrame::kIsImage, L"isImage"},
    {2, CQZ_VFrame::kMadeOutsideFlow, L"madeOutsideFlow"},
    {2, CQZ_VFrame::kOverflowing, L"overflowing"},
    {2, CQZ_VFrame::kAbsolute, L"absolute"},
    {2, CQZ_VFrame::kRelative, L"relative"},
    {2, CQZ_VFrame::kPressed, L"pressed"},
    {2, CQZ_VFrame::kPointerTarget, L"pointerTarget"},
    {2, CQZ_VFrame::kReceivesClick, L"receivesClick"},
    {3, CQZ_VFrame::kReceivesPress, L"receivesPress"},
    {3, CQZ_VFrame::kReceivesMovesInside, L"receivesMovesInside"},
    {3, CQZ_VFrame::kRepeatsWhileHeld, L"repeatsWhileHeld"},
    {3, CQZ_VFrame::kReceivesAllMoves, L"receivesAllMoves"},
};

bool HasFlag(const CQZ_VFrame& frame, const FlagName& flag)
{
    // The cast picks the HasFlag overload for the flag's enum. Byte 3 and anything above it end in
    // the pointer flags.
    switch (flag.mByte) {
    case 0:
        return frame.HasFlag(static_cast<CQZ_VFrame::LayoutFlag>(flag.mBit));
    case 1:
        return frame.HasFlag(static_cast<CQZ_VFrame::BoxFlag>(flag.mBit));
    case 2:
        return frame.HasFlag(static_cast<CQZ_VFrame::PlacementFlag>(flag.mBit));
    default:
        return frame.HasFlag(static_cast<CQZ_VFrame::PointerFlag>(flag.mBit));
    }
}

const wchar_t* ClassName(const CQZ_VFrame& frame)
{
    // The first row with the kind decides.
    for (const KindName& entry : kKindNames)
        if (entry.mKind == frame.GetKind())
            return entry.mName;
    // The number written after the name still tells such kinds apart.
    return frame.IsBox() ? L"Box" : L"Frame";
}

// The label brings its own leading space and equals sign: " rect=" with position 10, 20 and size
// 100.5, 40 gives " rect=10,20,100.5,40".
void WriteRect(CQZ_ExportContext& out, const wchar_t* label, const CQZ_Rect& rect)
{
    out.Write(label);
    QZ_WriteDumpNumber(out, rect.GetX());
    out.Write(L",");
    QZ_WriteDumpNumber(out, rect.GetY());
    out.Write(L",");
    QZ_WriteDumpNumber(out, rect.GetWidth());
    out.Write(L",");
    QZ_WriteDumpNumber(out, rect.GetHeight());
}

// " flags=" and the names of the set flags, separated by commas.
template <typename Row, size_t N, typename Test>
void WriteFlags(CQZ_ExportContext& out, const Row (&rows)[N], Test isSet)
{
    // Written even when no flag is set, so each line has the field and it may be empty.
    out.Write(L" flags=");
    // Empty until the first name is out, so no comma leads or trails.
    const wchar_t* separator = L"";
    for (const Row& row : rows) {
        if (!isSet(row))
            continue;
        out.Write(separator);
        out.Write(row.mName);
        separator = L",";
    }
}

// A page's class and side, a page frame's definition and flow.
void WritePageFacts(const CQZ_VFrame& frame, CQZ_ExportContext& out)
{
    // The kind is what makes the unchecked downcast valid, here and in the branch for page frames.
    if (frame.GetKind() == kFrameKindPage) {
        const auto* page = static_cast<const CQZ_VFrame_S_Box_S_Page*>(&frame);
        if (const CQZ_CSSDefinition* definition = page->GetPageDefinition()) {
            out.Write(L" class=");
            out.Write(definition->GetName().GetText());
        }
        // A page that is neither left nor right gets no side field.
        if (page->IsLeftPage())
            out.Write(L" side=left");
        else if (page->IsRightPage())
            out.Write(L" side=right");
    } else if (frame.GetKind() == kFrameKindPageFrame) {
        const auto* pageFrame = static_cast<const CQZ_VFrame_S_Box_S_PageFrame*>(&frame);
        if (const CQZ_CSSDefinition* definition = pageFrame->GetFrameDefinition()) {
            out.Write(L" definition=");
            out.Write(definition->GetName().GetText());
        }
        // Flow 0 is left out, so a missing field stands for 0.
        if (pageFrame->GetFlow() != 0) {
            out.Write(L" flow=");
            out.WriteNumber(pageFrame->GetFlow());
        }
    }
}

void WriteFrameLine(const CQZ_VFrame& frame, CQZ_ExportContext& out)
{
    // The name comes first and the flags last; the fields between that do not apply are left out
    // entirely rather than written empty.
    out.Write(ClassName(frame));
    out.Write(L" kind=");
    out.WriteNumber(frame.GetKind());
    out.Write(L" index=");
    out.WriteNumber(frame.GetFirstIndex());
    out.Write(L"..");
    out.WriteNumber(frame.GetLastIndex());
    WriteRect(out, L" rect=", frame.GetRect());
    WriteRect(out, L" content=", frame.GetContentRect());
    // A frame without content has no path to show, and the field is dropped.
    if (frame.GetContent()) {
        out.Write(L" path=");
        QZ_WriteDumpPath(out, frame.GetContentPath());
    }
    WritePageFacts(frame, out);
    // The lambda binds the frame, as WriteFlags hands its test nothing but the row.
    WriteFlags(out, kFlagNames, [&frame](const FlagName& flag) { return HasFlag(frame, flag); });
}

// Holds the flag as its own enum type, so unlike FlagName it needs no byte to choose an overload.
struct LineFlagName
{
    CQZ_VLine::Flag mFlag;
    const wchar_t* mName;
};

// Row order is output order here too.
const LineFlagName kLineFlagNames[] = {
    {CQZ_VLine::kEndedByWidth, L"endedByWidth"},
    {CQZ_VLine::kEndsWithNewline, L"newline"},
    {CQZ_VLine::kDrawing, L"drawing"},
    {CQZ_VLine::kHoldsOutOfFlow, L"outOfFlow"},
    {CQZ_VLine::kHoldsFloats, L"floats"},
    {CQZ_VLine::kNarrowedByFloats, L"narrowed"},
};

// Writes onto the current output line; DumpLines has already begun it at the right indent.
void WriteLine(const CQZ_VLine& line, CQZ_ExportContext& out)
{
    out.Write(L"line first=");
    out.WriteNumber(line.GetFirst());
    out.Write(L" length=");
    out.WriteNumber(line.GetLength());
    out.Write(L" at=");
    QZ_WriteDumpNumber(out, line.GetX());
    out.Write(L",");
    QZ_WriteDumpNumber(out, line.GetY());
    out.Write(L" width=");
    // Natural width first, then full width: 80.5 of 200 reads "width=80.5/200".
    QZ_WriteDumpNumber(out, line.GetNaturalWidth());
    out.Write(L"/");
    QZ_WriteDumpNumber(out, line.GetFullWidth());
    out.Write(L" height=");
    QZ_WriteDumpNumber(out, line.GetHeight());
    out.Write(L" ascent=");
    QZ_WriteDumpNumber(out, line.GetAscent());
    out.Write(L" descent=");
    QZ_WriteDumpNumber(out, line.GetDescent());
    WriteFlags(out, kLineFlagNames, [&line](const LineFlagName& flag) { return line.HasFlag(flag.mFlag); });
}

// Takes the line as well, because a run's width is asked of its line.
void WriteRun(const CQZ_VLine& line, const CQZ_VRun& run, CQZ_ExportContext& out)
{
    out.Write(L"run kind=");
    out.WriteNumber(run.GetKind());
    out.Write(L" start=");
    out.WriteNumber(run.mStart);
    out.Write(L" length=");
    out.WriteNumber(run.mLength);
    out.Write(L" width=");
    QZ_WriteDumpNumber(out, line.GetRunWidth(run));
    if (!run.IsVisible())
        out.Write(L" invisible");
}

// Each line one level below its text frame, its runs one level below the line.
void DumpLines(const CQZ_VFrame_S_Text& frame, int32_t level, CQZ_ExportContext& out)
{
    const auto& lines = frame.GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine& line = *lines.GetAt(i);
        // Set again for each line, as the runs of the line before left the level one deeper.
        out.SetIndentLevel(level);
        out.NewLine();
        WriteLine(line, out);
        // The level is raised before the first run begins its own output line.
        out.SetIndentLevel(level + 1);
        for (int32_t r = 0; r < line.GetRunCount(); ++r) {
            out.NewLine();
            WriteRun(line, *line.GetRun(r), out);
        }
    }
}

// What a marker that gave back its inner frames draws: its symbol, in the character codes; or an end
// mark a page keeps, where it stands.
void DumpMarkerGlyph(const CQZ_VMarkerGlyph& glyph, int32_t indent, CQZ_ExportContext& out)
{
    out.SetIndentLevel(indent);
    out.NewLine();
    // An end mark has only a position to show, so it returns before the text and rectangle are
    // read.
    if (!glyph.ShowsSymbol()) {
        out.Write(L"end mark at ");
        QZ_WriteDumpNumber(out, glyph.GetMarkX());
        out.Write(L",");
        QZ_WriteDumpNumber(out, glyph.GetMarkY());
        return;
    }
    out.Write(L"glyph text=");
    const CQZ_String& text = glyph.GetText();
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        if (i > 0)
            out.Write(L",");
        // Codes keep unprintable or symbol characters readable in the dump: "1." is written as
        // 49,46.
        out.WriteNumber(static_cast<int32_t>(text.GetText()[i]));
    }
    WriteRect(out, L" rect=", glyph.GetRect());
}

// The frame a marker's record stands for: where it stood, its content's offset, and how it showed.
void DumpMarkerFrame(const CQZ_VMarkerGlyph& glyph, int32_t indent, CQZ_ExportContext& out)
{
    // Writes one line where a real prefix frame would have had a line and a subtree of its own.
    out.SetIndentLevel(indent);
    out.NewLine();
    out.Write(L"prefix marker");
    WriteRect(out, L" rect=", glyph.GetFrameRect());
    out.Write(L" content=");
    QZ_WriteDumpNumber(out, glyph.GetContentX());
    out.Write(L",");
    QZ_WriteDumpNumber(out, glyph.GetContentY());
    // Both trailing words appear only when they apply; a visible marker that does not narrow lines
    // ends after its content offset.
    if (glyph.NarrowsLines())
        out.Write(L" besideText");
    if (!glyph.IsVisible())
        out.Write(L" hidden");
}

// A list item's marker comes first, above its children.
void DumpFrame(const CQZ_VFrame& frame, int32_t indent, int32_t depth, CQZ_ExportContext& out, const wchar_t* label)
{
    // The base indent stays the same through the recursion and only the depth grows: base 2 at
    // depth 1 gives level 3.
    out.SetIndentLevel(indent + depth);
    // The top frame goes on with the current output line; each deeper frame begins a new one.
    if (depth > 0)
        out.NewLine();
    out.Write(label);
    WriteFrameLine(frame, out);
    const CQZ_VMarkerGlyph* glyph = frame.GetMarkerGlyph();
    // A live prefix frame is dumped with its whole subtree. Only without one does the glyph's
    // record take its place, one level below this frame.
    if (const CQZ_VFrame* prefix = frame.GetPrefixFrame())
        DumpFrame(*prefix, indent, depth + 1, out, L"prefix ");
    else if (glyph)
        DumpMarkerFrame(*glyph, indent + depth + 1, out);
    // Two levels down, so that it falls under the prefix line written just before: at indent 0 and
    // depth 1 the prefix is at level 2 and the glyph at 3.
    if (glyph)
        DumpMarkerGlyph(*glyph, indent + depth + 2, out);
    if (frame.GetKind() == kFrameKindPage) {
        // The marks form a linked list that ends in null; a page without marks writes nothing
        // here.
        for (auto* mark = static_cast<const CQZ_VFrame_S_Box_S_Page&>(frame).GetEndMarks(); mark; mark = mark->GetNext())
            DumpMarkerGlyph(*mark, indent + depth + 2, out);
    }
    // A text frame's lines come before the box test, which returns for frames that hold no
    // children.
    if (frame.IsText())
        DumpLines(static_cast<const CQZ_VFrame_S_Text&>(frame), indent + depth + 1, out);
    if (!frame.IsBox())
        return;
    // The cast relies on the IsBox test just above.
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(frame);
    // Children are written in index order with an empty label; only prefix frames carry one.
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        DumpFrame(*box.GetChild(i), indent, depth + 1, out, L"");
}

} // namespace

// Adds no closing new line and leaves the context's indent level where the last written line put
// it, so a caller that goes on writing must set its own level.
void QZ_DumpFrameAt(const CQZ_VFrame& frame, int32_t indent, CQZ_ExportContext& out)
{
    DumpFrame(frame, indent, 0, out, L"");
}

void QZ_DumpFrameTree(const CQZ_VFrame& root, CQZ_ExportContext& out)
{
    // Kept because the recursion changes the level and does not put it back.
    int32_t indent = out.GetIndentLevel();
    DumpFrame(root, indent, 0, out, L"");
    // Restored before the final new line, so that what follows starts at the caller's indent.
    out.SetIndentLevel(indent);
    out.NewLine();
}
