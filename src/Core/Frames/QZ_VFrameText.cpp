// QZ_AppendDrawnText: the text of a frame tree's lines, walked in frame order.
#include "QZ_VFrameText.h"

#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_String.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "QZ_VMarkerGlyph.h"

namespace {

// Turns a frame subtree into plain text by mutual recursion: a frame appends its prefix, marker,
// lines or label, then its box children, and a run that holds a frame leads back into the same
// walk for that frame. Everything appends to the one string passed in, so the order of calls is
// the order of the text. Character runs index into the text frame's paragraph, while invisible
// runs give nothing.
void AppendRun(const CQZ_Content_S_Paragraph& paragraph, const CQZ_VRun& run, CQZ_String& out)
{
    if (!run.IsVisible())
        return;
    switch (run.GetKind()) {
    case CQZ_VRun::kKindText:
        // The paragraph's end bounds the loop too: a run at 8 with length 5 in a paragraph of 10
        // characters gives only characters 8 and 9.
        for (int32_t i = run.mStart; i < run.mStart + run.mLength && i < paragraph.GetCharacterCount(); ++i)
            out.AppendChar(static_cast<wchar_t>(paragraph.GetCharAt(i)));
        break;
    case CQZ_VRun::kKindSpaces:
    case CQZ_VRun::kKindNoBreakSpaces:
    case CQZ_VRun::kKindTab:
    case CQZ_VRun::kKindBreak:
        out.AppendChar(L' ');
        break;
    default:
        break;
    }
}

// An object in the flow of its line (a button, a tag's marker, an inline table) is read where it
// stands, its own lines joined by blanks.
void AppendInlineObject(const CQZ_VFrame& object, CQZ_String& out)
{
    // A separate buffer is needed so that only the object's line ends become blanks; those already
    // in out stay.
    CQZ_String text;
    QZ_AppendDrawnText(object, text);
    for (int32_t i = 0; i < text.GetLength(); ++i)
        out.AppendChar(text[i] == L'\n' ? L' ' : text[i]);
}

void AppendLines(const CQZ_VFrame_S_Text& frame, CQZ_String& out)
{
    CQZ_Content* content = frame.GetContent();
    if (!content || !content->IsParagraph())
        return;
    const auto& paragraph = static_cast<const CQZ_Content_S_Paragraph&>(*content);
    const auto& lines = frame.GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine& line = *lines.GetAt(i);
        for (int32_t r = 0; r < line.GetRunCount(); ++r) {
            const CQZ_VRun& run = *line.GetRun(r);
            if (run.GetObject() && !run.HasFlag(CQZ_VRun::kOutOfFlow))
                AppendInlineObject(*run.GetObject(), out);
            else
                AppendRun(paragraph, run, out);
        }
        out.AppendChar(L'\n');
        // Floats wait for a second pass after the line end, so that their lines do not split the
        // words of the line that holds them.
        for (int32_t r = 0; r < line.GetRunCount(); ++r) {
            const CQZ_VRun& run = *line.GetRun(r);
            if (run.GetObject() && run.HasFlag(CQZ_VRun::kOutOfFlow))
                QZ_AppendDrawnText(*run.GetObject(), out);
        }
    }
}

} // namespace

void QZ_AppendDrawnText(const CQZ_VFrame& root, CQZ_String& out)
{
    if (const CQZ_VFrame* prefix = root.GetPrefixFrame())
        QZ_AppendDrawnText(*prefix, out);
    // Read as its symbol's frame was, an object in the flow of the marker's one line.
    const CQZ_VMarkerGlyph* glyph = root.GetMarkerGlyph();
    if (glyph && glyph->ShowsSymbol()) {
        out += glyph->GetText();
        out.AppendChar(L' ');
        out.AppendChar(L'\n');
    }
    if (root.IsText())
        AppendLines(static_cast<const CQZ_VFrame_S_Text&>(root), out);
    if (root.GetKind() == kFrameKindLabel) {
        out += static_cast<const CQZ_VFrame_S_Element_S_Label&>(root).GetText();
        out.AppendChar(L'\n');
    }
    if (!root.IsBox())
        return;
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(root);
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        QZ_AppendDrawnText(*box.GetChild(i), out);
}
