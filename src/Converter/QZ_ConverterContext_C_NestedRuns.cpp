// Record handlers that convert a stretch of the file separately: footnotes, frames, headers and footers.
#include "QZ_ConverterContext.h"

#include "ICF_ConverterException.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ConverterMemoryStream.h"
#include "QZ_ICFReader.h"

namespace {

// Each nested run holds a context copy and a writer on the stack: the depth stays bounded.
constexpr int32_t kMaxRunDepth = 32;
constexpr uint32_t kNumberedFootnote = 0;
constexpr uint32_t kLabelledFootnote = 1;
constexpr uint32_t kFirstSkippedFootnote = 2;
constexpr uint32_t kLastSkippedFootnote = 3;
// Placement values of a frame; they count only when the frame floats.
constexpr uint32_t kLeftPlacement = 0;
constexpr uint32_t kRightPlacement = 1;
constexpr uint32_t kOuterPlacement = 4;
constexpr int32_t kFrameFieldsAfterWidth = 7;
// These codes end the nested runs. The arguments are the record's letters in order, folded with
// the last letter highest: E, F, N gives 78 * 16384 + 70 * 128 + 69 = 1286981.
const uint32_t kFootnoteEnd = QZ_FoldRecordCode('E', 'F', 'N');
const uint32_t kFrameEnd = QZ_FoldRecordCode('A', 'P', 'F');
const uint32_t kHeaderFooterEnd = QZ_FoldRecordCode('H', 'F', 'X');

// The footnote's label, or false for the kinds that make no footnote.
bool ReadFootnoteLabel(CQZ_ICFReader& reader, CQZ_String& label)
{
    const uint32_t kind = reader.ReadHex();
    // Returning false makes OnFootnote stop before it writes anything. Kinds above 3 go on with
    // the label untouched.
    if (kind >= kFirstSkippedFootnote && kind <= kLastSkippedFootnote)
        return false;
    if (kind == kNumberedFootnote) {
        const uint32_t high = reader.ReadHex();
        const uint32_t low = reader.ReadHex();
        // The number comes as two hex fields, high part first: 1 and 2 give 1 * 256 + 2 = 258.
        label.Format(L"%u", static_cast<unsigned>(high * 256 + low));
    } else if (kind == kLabelledFootnote) {
        reader.ReadText(label);
    }
    return true;
}

} // namespace

CQZ_String CQZ_ConverterContext::PointsDeclaration(const wchar_t* name, int32_t points)
{
    CQZ_String text;
    text.Format(L"%s: %dpt", name, static_cast<int>(points));
    return text;
}

// Handlers ask this before reading any field. A run at depth 31 may open one more, at depth 32,
// and that one may open none.
bool CQZ_ConverterContext::CanNest() const
{
    return mRunDepth < kMaxRunDepth;
}

// Only the copy's depth is raised, so the caller's count needs no restoring. Both contexts share
// one reader, so when this returns the caller goes on behind the record that ended the run.
void CQZ_ConverterContext::RunNested(CQZ_ConverterContext& copy, CQZ_ConverterHTMLWriter& writer, uint32_t stopCode,
                                     CQZ_ConverterCallback* callback)
{
    copy.mRunDepth = mRunDepth + 1;
    copy.ConvertRecords(writer, stopCode, callback);
}

void CQZ_ConverterContext::OnNoEffect(CQZ_ConverterCallback*)
{
}

void CQZ_ConverterContext::OnFootnote(CQZ_ConverterCallback* callback)
{
    if (!CanNest())
        return;
    CQZ_String label;
    if (!ReadFootnoteLabel(*mReader, label))
        return;
    CQZ_ConverterHTMLWriter& body = Writer();
    // The body's open span and start tag are finished before the writer is copied. Otherwise the
    // copy would start from a half-written tag while sending its output to another stream.
    body.CloseElement(L"span");
    body.FinishStartTag();
    {
        CQZ_ConverterHTMLWriter footnoteWriter(body);
        // The writer only borrows the stream; the context's shared pointer keeps it alive.
        // Footnotes of nested runs go to the same stream, since the copies share it.
        footnoteWriter.SetStream(mFootnoteStream.get());
        footnoteWriter.SetFootnoteAnchor(label);
        // Passes over what is left of the opening record, so the run starts at the text behind it.
        mReader->SkipRecord();
        CQZ_ConverterContext copy(*this);
        RunNested(copy, footnoteWriter, kFootnoteEnd, callback);
        CopyBack(copy);
    }
    // Written through the body writer once the run is over, so the reference stands in the text
    // where the footnote was called. Label 3 links to #_foot3.
    WriteLink(QZ_ConcatWideString(L"_foot", label), label);
}

void CQZ_ConverterContext::WriteFrameStyle(CQZ_ConverterHTMLWriter& writer, uint32_t placement, bool floated,
                                           int32_t width, uint32_t borders) const
{
    writer.BeginStyle();
    // A floated frame carries the base indent of its own side as an outer margin, with 3pt towards
    // the text. Without floating, or with another placement, neither side margin is written.
    if (floated && placement == kLeftPlacement) {
        writer.WriteDeclaration(L"float: left");
        writer.WriteDeclaration(PointsDeclaration(L"margin-left", mBaseLeftIndent));
        writer.WriteDeclaration(L"margin-right: 3pt");
    } else if (floated && (placement == kRightPlacement || placement == kOuterPlacement)) {
        writer.WriteDeclaration(L"float: right");
        writer.WriteDeclaration(PointsDeclaration(L"margin-right", mBaseRightIndent));
        writer.WriteDeclaration(L"margin-left: 3pt");
    }
    writer.WriteDeclaration(L"margin-top: 3pt");
    writer.WriteDeclaration(L"margin-bottom: 3pt");
    if (width > 0)
        writer.WriteDeclaration(PointsDeclaration(L"width", width));
    // Each side picks its own 4 bits of the specification: 0x1234 means style 1 for top, 2 for
    // left, 3 for bottom and 4 for right.
    writer.WriteDeclaration(QZ_ConcatWideString(L"border-left: ", BorderValue(borders, kQZ_BorderLeft)));
    writer.WriteDeclaration(QZ_ConcatWideString(L"border-top: ", BorderValue(borders, kQZ_BorderTop)));
    writer.WriteDeclaration(QZ_ConcatWideString(L"border-right: ", BorderValue(borders, kQZ_BorderRight)));
    writer.WriteDeclaration(QZ_ConcatWideString(L"border-bottom: ", BorderValue(borders, kQZ_BorderBottom)));
    writer.EndStyle();
}

void CQZ_ConverterContext::OnFrame(CQZ_ConverterCallback* callback)
{
    if (!CanNest())
        return;
    // The fields must be read in file order, even those whose values are dropped, to reach
    // placement, float flag, width and borders.
    mReader->ReadHex();
    mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    const uint32_t placement = mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    const bool floated = mReader->ReadUnsigned() != 0;
    const int32_t width = static_cast<int32_t>(mReader->ReadPoints());
    for (int32_t i = 0; i < kFrameFieldsAfterWidth; ++i)
        mReader->ReadUnsigned();
    const uint32_t borders = mReader->ReadHex();

    CQZ_ConverterHTMLWriter& body = Writer();
    // An HTML paragraph cannot hold a div, so the open paragraph ends before the frame starts.
    body.CloseOpen(kQZ_ParagraphGroup);
    body.FinishStartTag();
    {
        CQZ_ConverterHTMLWriter frameWriter(body);
        frameWriter.OpenBlock(L"div");
        frameWriter.WriteAttribute(L"class=frame");
        WriteFrameStyle(frameWriter, placement, floated, width, borders);
        mReader->SkipRecord();
        CQZ_ConverterContext copy(*this);
        // Text inside the frame is indented from the frame's edges, not from the surrounding text.
        // Only the copy is changed, so the outer run keeps its indents.
        copy.mBaseLeftIndent = 0;
        copy.mBaseRightIndent = 0;
        RunNested(copy, frameWriter, kFrameEnd, callback);
        CopyBack(copy);
        // A last paragraph without its own end record is closed here, inside the div.
        frameWriter.CloseOpen(kQZ_ParagraphGroup);
        frameWriter.CloseElement(L"div");
    }
}

// The flag is a member of this context, not of the copy, and is cleared only after the run. A
// record skipped for its depth leaves it as it was.
void CQZ_ConverterContext::OnHeaderFooter(bool& firstFlag, CQZ_ConverterCallback* callback)
{
    if (!CanNest())
        return;
    for (int32_t i = 0; i < 4; ++i)
        mReader->SkipField();
    mReader->ReadUnsigned();
    mReader->SkipRecord();
    CQZ_ConverterHTMLWriter& body = Writer();
    body.FinishStartTag();
    {
        // Nothing of a header or footer reaches the HTML: it is converted into a dropped stream.
        CQZ_ConverterMemoryStream scratch(kQZ_Text16Bit);
        if (scratch.Failed())
            throw CICF_ConverterException(L"Cannot create memory stream.");
        // Declared after the scratch stream, so the writer is destroyed before the stream it
        // points to.
        CQZ_ConverterHTMLWriter scratchWriter(body);
        scratchWriter.SetStream(&scratch);
        CQZ_ConverterContext copy(*this);
        RunNested(copy, scratchWriter, kHeaderFooterEnd, callback);
        // Picture naming is handed back even though the text is dropped, so later pictures
        // continue from the names used here.
        CopyBack(copy);
    }
    firstFlag = false;
}

void CQZ_ConverterContext::OnFooter(CQZ_ConverterCallback* callback)
{
    OnHeaderFooter(mFirstFooter, callback);
}

void CQZ_ConverterContext::OnHeader(CQZ_ConverterCallback* callback)
{
    OnHeaderFooter(mFirstHeader, callback);
}
