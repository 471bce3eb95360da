// Writes an intermediate file as RTF: text, paragraphs, character formats, alignment, fonts, colours.
#include "QZ_RTFExporter.h"

#include <cstdio>

#include "QZ_CodePage1252.h"
#include "QZ_IntermediateRecords.h"

namespace {

// Records that map to one control word each.
const struct {
    // OnRecord searches this table only after its special cases, so a soft tab is dropped before
    // its entry here can match.
    const char* code;
    const char* word;
} kRecordWords[] = {
    {kQZ_RecordBoldOn, "\\b"}, {kQZ_RecordBoldOff, "\\b0"}, {kQZ_RecordItalicOn, "\\i"},
    {kQZ_RecordItalicOff, "\\i0"}, {kQZ_RecordUnderlineOn, "\\ul"}, {kQZ_RecordRevisionUnderlineOn, "\\ul"},
    {kQZ_RecordUnderlineOff, "\\ulnone"}, {kQZ_RecordRevisionUnderlineOff, "\\ulnone"},
    {kQZ_RecordStrikeOutOn, "\\strike"}, {kQZ_RecordStrikeOutOff, "\\strike0"},
    {kQZ_RecordSmallCapsOn, "\\scaps"}, {kQZ_RecordSmallCapsOff, "\\scaps0"},
    {kQZ_RecordUpperCaseOn, "\\caps"}, {kQZ_RecordUpperCaseOff, "\\caps0"},
    {kQZ_RecordSuperscriptOn, "\\super"}, {kQZ_RecordSuperscriptOff, "\\nosupersub"},
    {kQZ_RecordSubscriptOn, "\\sub"}, {kQZ_RecordSubscriptOff, "\\nosupersub"}, {kQZ_RecordColorEnd, "\\cf0"},
    {kQZ_RecordCenter, "\\qc"}, {kQZ_RecordCenterText, "\\qc"}, {kQZ_RecordRight, "\\qr"},
    {kQZ_RecordJustify, "\\qj"}, {kQZ_RecordLeft, "\\ql"}, {kQZ_RecordAlignmentEnd, "\\ql"},
    {kQZ_RecordCenterOff, "\\ql"}, {kQZ_RecordTab, "\\tab"}, {kQZ_RecordDecimalTab, "\\tab"},
    {kQZ_RecordCellEnd, "\\tab"}, {kQZ_RecordLineBreak, "\\line"}, {kQZ_RecordSoftLineBreak, "\\line"},
};

// Font 0 in the header's font table. Families from the document are numbered from 1.
const char kDefaultFamily[] = "Helvetica";
// First field of an AFR record that switches to right alignment. Other values write nothing, as
// AFR has no entry in the table above.
const uint32_t kAlignRightKind = 10;

std::string NumberWord(const char* word, long value)
{
    char text[48];
    snprintf(text, sizeof text, "%s%ld", word, value);
    return text;
}

} // namespace

// The header is built last because its font and colour tables are known only once the body has
// been written. The closing brace ends the group that Header opens. The body and tables are not
// cleared here, so one exporter serves one file.
std::string CQZ_RTFExporter::Export(const uint8_t* bytes, size_t size)
{
    CQZ_IntermediateFileScanner scanner(bytes, size);
    for (;;) {
        CQZ_IntermediateFileScanner::EToken token = scanner.Next();
        if (token == CQZ_IntermediateFileScanner::kEnd)
            break;
        if (token == CQZ_IntermediateFileScanner::kCharacter)
            WriteCharacter(scanner.Character());
        else
            OnRecord(scanner.Record());
    }
    return Header() + mBody + "}\r\n";
}

// Records with fields or conditions are handled first, then the plain ones by table. A code found
// in neither place is dropped, which is how picture records vanish.
void CQZ_RTFExporter::OnRecord(const SQZ_IntermediateRecord& record)
{
    if (record.Is(kQZ_RecordFont)) {
        OnFont(record);
        return;
    }
    if (record.Is(kQZ_RecordColor)) {
        OnColor(record);
        return;
    }
    if (record.Is(kQZ_RecordHexCharacters)) {
        for (size_t i = 0; i < record.fields.size(); ++i)
            WriteCharacter(record.Hex(i));
        return;
    }
    if (record.Is(kQZ_RecordParagraphEnd)) {
        // A line break has already moved to a new line, so NLN followed by HNL gives one \line and
        // no \par. Text in between clears the flag and brings the \par back.
        if (!mAfterLineBreak && !record.IsMarkedSoft())
            mBody += "\\par\r\n";
        mAfterLineBreak = false;
        return;
    }
    if (record.Is(kQZ_RecordAlignmentFlag) && record.Unsigned(0) == kAlignRightKind) {
        WriteWord("\\qr");
        return;
    }
    if (record.Is(kQZ_RecordTab) && record.IsMarkedSoft())
        return;
    for (const auto& entry : kRecordWords) {
        if (record.Is(entry.code)) {
            WriteWord(entry.word);
            // A table word that is not a line break clears the flag, while font and colour records
            // leave it as it was.
            mAfterLineBreak = record.Is(kQZ_RecordLineBreak) || record.Is(kQZ_RecordSoftLineBreak);
            return;
        }
    }
}

// Size in twips (fifth field) and family (sixth), each only when present.
void CQZ_RTFExporter::OnFont(const SQZ_IntermediateRecord& record)
{
    if (record.HasField(4)) {
        // Twips are twentieths of a point and \fs counts half points: 240 becomes \fs24, which is
        // 12 points. The floor of 1 avoids a size of zero.
        uint32_t halfPoints = record.Unsigned(4) / 10;
        WriteWord(NumberWord("\\fs", halfPoints == 0 ? 1 : halfPoints).c_str());
    }
    if (record.HasField(5) && !record.fields[5].empty())
        WriteWord(NumberWord("\\f", static_cast<long>(FontIndex(record.fields[5]))).c_str());
}

// Equal colours share one table entry. Numbers start at 1 because the header's colour table opens
// with an empty entry 0, so the second distinct colour is \cf2.
void CQZ_RTFExporter::OnColor(const SQZ_IntermediateRecord& record)
{
    std::string entry = NumberWord("\\red", record.Unsigned(1) & 255) +
                        NumberWord("\\green", record.Unsigned(2) & 255) +
                        NumberWord("\\blue", record.Unsigned(3) & 255);
    size_t index = 0;
    while (index < mColors.size() && mColors[index] != entry)
        ++index;
    if (index == mColors.size())
        mColors.push_back(entry);
    WriteWord(NumberWord("\\cf", static_cast<long>(index + 1)).c_str());
}

// The space ends the control word and is swallowed by the reader. Without it, \b before "old"
// would read as \bold.
void CQZ_RTFExporter::WriteWord(const char* word)
{
    mBody += word;
    mBody += ' ';
}

void CQZ_RTFExporter::WriteCharacter(uint32_t character)
{
    mAfterLineBreak = false;
    uint8_t byte;
    if (character == '\\' || character == '{' || character == '}') {
        mBody += '\\';
        mBody += static_cast<char>(character);
    } else if (character >= 0x20 && character < 0x80) {
        mBody += static_cast<char>(character);
    } else if (character == '\t') {
        WriteWord("\\tab");
    } else if (character >= 0x80 && QZ_UnicodeToCP1252(character, byte)) {
        char escaped[8];
        snprintf(escaped, sizeof escaped, "\\'%02x", byte);
        mBody += escaped;
    } else if (character > 0xFF && character <= 0xFFFF) {
        // \u takes a signed 16-bit number; the "?" is the fallback for older readers.
        mBody += NumberWord("\\u", static_cast<int16_t>(static_cast<uint16_t>(character))) + "?";
    }
}

// Returns a number from 1, adding the family on first use. Numbers must not change afterwards,
// since the body already refers to them.
size_t CQZ_RTFExporter::FontIndex(const std::u32string& family)
{
    for (size_t i = 0; i < mFonts.size(); ++i) {
        if (mFonts[i] == family)
            return i + 1;
    }
    mFonts.push_back(family);
    return mFonts.size();
}

std::string CQZ_RTFExporter::Header() const
{
    std::string header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fswiss ";
    header += kDefaultFamily;
    header += ";}";
    for (size_t i = 0; i < mFonts.size(); ++i) {
        header += "{" + NumberWord("\\f", static_cast<long>(i + 1)) + "\\fnil ";
        for (char32_t character : mFonts[i]) {
            uint8_t byte;
            // These characters would end the font entry or alter the group structure, so they are
            // left out of the name.
            if (character == ';' || character == '{' || character == '}' || character == '\\')
                continue;
            if (character >= 0x20 && character < 0x80) {
                header += static_cast<char>(character);
            } else if (QZ_UnicodeToCP1252(character, byte)) {
                char escaped[8];
                snprintf(escaped, sizeof escaped, "\\'%02x", byte);
                header += escaped;
            }
        }
        header += ";}";
    }
    header += "}\r\n{\\colortbl;";
    for (const std::string& color : mColors)
        header += color + ";";
    // Starts the body from known defaults: font 0 at 12 points.
    header += "}\r\n\\pard\\plain\\f0\\fs24\r\n";
    return header;
}
