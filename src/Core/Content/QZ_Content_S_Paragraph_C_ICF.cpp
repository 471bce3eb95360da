// CQZ_Content_S_Paragraph: its records in the intermediate file, with the margins and line breaks of the export state.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_ICFWriter.h"

namespace {

// Paragraph-level properties open before the margins, the others after them.
constexpr int32_t kParagraphPassMask = 2;
constexpr int32_t kCharacterPassMask = 253;
// Every position counts this much width when the writer decides where to break lines.
constexpr int32_t kPositionWidth = 10;

} // namespace

void CQZ_Content_S_Paragraph::ExportICF(CQZ_ICFWriter& writer)
{
    CQZ_ICFExportContext standalone(nullptr);
    CQZ_ICFExportContext& state = writer.GetExportContext() ? *writer.GetExportContext() : standalone;
    if (state.IsParagraphWritten()) {
        writer.BeginRecord(L"HNL");
        state.SetParagraphWritten(false);
    }
    GetElementStyle().ExportICFBegin(writer, kParagraphPassMask);
    ExportICFMargins(writer, state);
    writer.BeginRecord(L"ERJ");
    GetElementStyle().ExportICFBegin(writer, kCharacterPassMask);
    ExportICFPositions(writer, state);
    GetElementStyle().ExportICFEnd(writer);
    state.SetParagraphWritten(true);
}

// The margins in force until now, then those of this paragraph, which become the current ones; the
// reader takes the tenths as coarse values and the twips as their exact form.
void CQZ_Content_S_Paragraph::ExportICFMargins(CQZ_ICFWriter& writer, CQZ_ICFExportContext& state)
{
    const int32_t left = state.GetLeftEdge() + state.GetNextLeftMargin();
    const int32_t right = state.GetRightEdge() - state.GetNextRightMargin();
    writer.BeginField(L"RSM");
    writer.WriteTenths(state.GetLeftEdge() + state.GetLeftMargin());
    writer.WriteTenths(state.GetRightEdge() - state.GetRightMargin());
    writer.WriteTenths(left);
    writer.WriteTenths(right);
    writer.WriteTwips(left);
    writer.WriteTwips(right);
    writer.EndRecord();
    state.SetLeftMargin(state.GetNextLeftMargin());
    state.SetRightMargin(state.GetNextRightMargin());
    state.SetNextLeftMargin(0);
    state.SetNextRightMargin(0);
}

void CQZ_Content_S_Paragraph::ExportICFPositions(CQZ_ICFWriter& writer, CQZ_ICFExportContext& state)
{
    const int32_t available = state.GetRightEdge() - state.GetLeftEdge() - state.GetLeftMargin() - state.GetRightMargin();
    int32_t width = 0;
    for (int32_t i = 0; i <= mText.GetSize(); ++i) {
        mAttributes.ExportICFBeginAt(i, writer);
        const uint16_t code = GetCharAt(i);
        if (code == kElementCharacter) {
            if (CQZ_Content* element = GetElementAt(i))
                element->ExportICF(writer);
        } else if (code == kTab) {
            writer.BeginRecord(L"TAB");
        } else if (code != kParagraphEnd && code != kLineBreak) {
            const wchar_t text[2] = {static_cast<wchar_t>(code), 0};
            writer.WriteText(text);
        }
        mAttributes.ExportICFEndAt(i + 1, writer);
        width += kPositionWidth;
        if (width > available) {
            writer.BeginField(L"SNL");
            writer.WriteUnsigned(1);
            writer.EndRecord();
            width = 0;
        }
    }
}
