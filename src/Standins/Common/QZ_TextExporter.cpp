// Writes the text of an intermediate file as code page 1252 text with CR LF line ends.
#include "QZ_TextExporter.h"

#include "QZ_CodePage1252.h"
#include "QZ_IntermediateFileScanner.h"
#include "QZ_IntermediateRecords.h"

namespace {

// Flattens the scanner's tokens into one string in a single pass. Characters go through the code
// page conversion, while records become a line end, a tab or nothing. Two flags carry context
// between tokens: whether a line break was the last thing to shape the text, and whether the
// current line holds anything.
void AppendCharacter(std::string& text, uint32_t character)
{
    uint8_t byte;
    text += QZ_UnicodeToCP1252(character, byte) ? static_cast<char>(byte) : '?';
}

} // namespace

std::string CQZ_TextExporter::Export(const uint8_t* bytes, size_t size)
{
    std::string text;
    CQZ_IntermediateFileScanner scanner(bytes, size);
    bool afterLineBreak = false;
    bool lineStarted = false;
    for (;;) {
        CQZ_IntermediateFileScanner::EToken token = scanner.Next();
        if (token == CQZ_IntermediateFileScanner::kEnd)
            break;
        if (token == CQZ_IntermediateFileScanner::kCharacter) {
            AppendCharacter(text, scanner.Character());
            afterLineBreak = false;
            lineStarted = true;
            continue;
        }
        const SQZ_IntermediateRecord& record = scanner.Record();
        if (record.Is(kQZ_RecordHexCharacters)) {
            for (size_t i = 0; i < record.fields.size(); ++i)
                AppendCharacter(text, record.Hex(i));
            afterLineBreak = false;
            lineStarted = true;
            continue;
        }
        bool lineBreak = record.Is(kQZ_RecordLineBreak) || record.Is(kQZ_RecordSoftLineBreak);
        // Skipped behind a line break: a character, a line break and two paragraph ends give two
        // line ends, one from the break and one from the second paragraph end.
        bool paragraphEnd = record.Is(kQZ_RecordParagraphEnd) && !record.IsMarkedSoft() && !afterLineBreak;
        // A row breaks the line only when something stands on it, so a table at the start of the
        // text adds no empty line. Two rows of two cells give a, tab, b, tab, line end, c, tab, d,
        // tab.
        bool rowStart = record.Is(kQZ_RecordTableRow) && lineStarted;
        bool tab = (record.Is(kQZ_RecordTab) && !record.IsMarkedSoft()) || record.Is(kQZ_RecordDecimalTab) ||
                   record.Is(kQZ_RecordCellEnd);
        if (lineBreak || paragraphEnd || rowStart) {
            text += "\r\n";
            lineStarted = false;
        } else if (tab) {
            text += '\t';
            lineStarted = true;
        }
        // A paragraph end right behind a line break ends the same line.
        if (lineBreak)
            afterLineBreak = true;
        else if (record.Is(kQZ_RecordParagraphEnd) || tab)
            afterLineBreak = false;
    }
    return text;
}
