// Reads an RTF document into intermediate-file text, character and paragraph formats and pictures.
#include "QZ_RTFImporter.h"

#include <cctype>
#include <cstring>

#include "QZ_CodePage1252.h"
#include "QZ_HexDigits.h"
#include "QZ_IntermediateRecords.h"

namespace {

// Walks an RTF document once, byte by byte, and writes intermediate records as it goes. A stack
// holds one state per open group, and the destination in the top state decides whether text and
// control words go to the body, a font or colour table, a picture or nowhere. Format words only
// change the state. WriteFormatChanges later compares it with mWritten, which mirrors what the
// output has in force, and emits the differences before the next character. Import does not reset
// the position, so one object reads one document.
const size_t kMaxWordLength = 32;
const int kMaxParameterDigits = 10;
const int32_t kMaxHalfPoints = 3276; // 1638 points: the largest size the twips field carries well
const size_t kProgressStride = 4096;

struct SQZ_SpecialCharacter {
    const char* word;
    uint32_t character;
};

// Looked up last, once no destination, paragraph or format word has matched.
const SQZ_SpecialCharacter kSpecialCharacters[] = {
    {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
    {"bullet", 0x2022}, {"endash", 0x2013}, {"emdash", 0x2014}, {"enspace", 0x2002},
    {"emspace", 0x2003}, {"qmspace", 0x2005},
};

// Destinations whose content is not document text.
const char* const kSkippedDestinations[] = {
    "nonshppict", "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "xmlnstbl", "themedata", "colorschememapping", "datastore", "latentstyles",
    "object", "fldinst", "filetbl", "private", "pgdsctbl", "annotation", "atnid", "atnauthor",
};

// Picture kinds that set the type to 0, which makes WritePicture leave the picture out.
const char* const kPictureKindWords[] = {
    "wmetafile", "emfblip", "dibitmap", "wbitmap", "macpict", "pmmetafile",
};

// The array length is deduced, so words can be added to a list without keeping a count.
template <size_t N>
bool IsOneOf(const std::string& word, const char* const (&words)[N])
{
    for (const char* candidate : words) {
        if (word == candidate)
            return true;
    }
    return false;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

// Scaled sizes are computed in 64 bits and may be negative or too large, so they are brought into
// 0 to INT32_MAX before they are written.
uint32_t TwipsField(int64_t twips)
{
    return static_cast<uint32_t>(twips < 0 ? 0 : twips > INT32_MAX ? INT32_MAX : twips);
}

} // namespace

// Stops early for three reasons: bad structure, a progress callback that returns false, or the
// closing brace of the document group.
EQZ_ImportResult CQZ_RTFImporter::Import(const std::vector<uint8_t>& bytes)
{
    mBytes = bytes.data();
    mSize = bytes.size();
    if (mSize < 5 || memcmp(mBytes, "{\\rtf", 5) != 0)
        return kQZ_ImportInvalid;
    // A base state lies below the document's own group, so State() has something to return even
    // outside all braces.
    mStates.assign(1, SState());
    while (mPosition < mSize && !mInvalid) {
        // Checked only when a loop turn starts on a multiple of 4096, so a long control word or
        // binary run can step over a report.
        if (mPosition % kProgressStride == 0 && !mProgress.Report(mPosition))
            return kQZ_ImportStopped;
        uint8_t byte = mBytes[mPosition++];
        if (byte == '{') {
            OpenGroup();
        } else if (byte == '}') {
            CloseGroup();
            // Only the base state is left, so the document group has closed and whatever follows
            // it is ignored.
            if (mStates.size() == 1)
                break;
        } else if (byte == '\\') {
            ReadControl();
        } else if (byte == '\r' || byte == '\n') {
            // Line ends in RTF source only wrap the file. Paragraphs come from \par.
            continue;
        } else if (State().destination == kPicture) {
            OnPictureByte(byte);
        } else {
            OnText(QZ_CP1252ToUnicode(byte));
        }
    }
    if (mInvalid)
        return kQZ_ImportInvalid;
    // Text after the last \par still gets its paragraph end.
    if (mParagraphOpen)
        EndParagraph(kQZ_RecordParagraphEnd);
    return mProgress.Report(mSize) ? kQZ_ImportDone : kQZ_ImportStopped;
}

// The new group starts as a copy of its parent's state, and popping it brings the old formats
// back. In {\b x}y only x is bold.
void CQZ_RTFImporter::OpenGroup()
{
    if (mStates.size() > kQZ_RTFMaxGroupDepth) {
        mInvalid = true;
        return;
    }
    mStates.push_back(State());
    mSkipCharacters = 0;
    mIgnorableDestination = false; // a "\\*" counts only right before its destination's word
}

// The destination is read before the pop because the work done afterwards depends on the group
// that has just ended. A closing brace with only the base state left is ignored.
void CQZ_RTFImporter::CloseGroup()
{
    mIgnorableDestination = false;
    mSkipCharacters = 0;
    if (mStates.size() <= 1)
        return;
    EDestination closing = State().destination;
    mStates.pop_back();
    // Covers a font entry whose name was not ended by ";". If it was, the name is already empty
    // and nothing is stored.
    if (closing == kFontTable)
        EndFontName();
    else if (closing == kPicture && State().destination == kBody)
        WritePicture();
}

// Called with the position just after the backslash. It reads either a one-character symbol or a
// word with an optional number, and returns false when the data ends too soon or binary data does
// not fit.
bool CQZ_RTFImporter::ReadControl()
{
    if (mPosition >= mSize)
        return false;
    uint8_t first = mBytes[mPosition];
    if (!isalpha(first)) {
        ++mPosition;
        std::string symbol(1, static_cast<char>(first));
        if (first == '\'') {
            if (mPosition + 2 > mSize)
                return false;
            // Two hex digits name a code page 1252 byte: \'e9 gives 14 * 16 + 9 = 233, which is
            // U+00E9. A pair with a bad digit is consumed without output.
            int high = QZ_HexDigitValue(mBytes[mPosition]), low = QZ_HexDigitValue(mBytes[mPosition + 1]);
            mPosition += 2;
            if (high >= 0 && low >= 0 && State().destination != kPicture)
                OnText(QZ_CP1252ToUnicode(static_cast<uint8_t>(high * 16 + low)));
        } else if (first == '\\' || first == '{' || first == '}') {
            if (State().destination != kPicture)
                OnText(first);
        } else if (first == '~') {
            OnText(0xA0);
        } else if (first == '_') {
            OnText('-');
        } else if (first == '*') {
            // Only remembered here. OnControlWord acts on it when the next word arrives.
            mIgnorableDestination = true;
        } else if (first == '\r' || first == '\n') {
            // A backslash right before a line end means the same as \par.
            OnControlWord("par", false, 0);
        }
        return true;
    }
    std::string word;
    while (mPosition < mSize && isalpha(mBytes[mPosition])) {
        // Letters past the limit are still consumed, or the tail of a long word would show up as
        // text.
        if (word.size() < kMaxWordLength)
            word += static_cast<char>(mBytes[mPosition]);
        ++mPosition;
    }
    // A hyphen is a sign only when a digit follows. Otherwise it stays in the input as text.
    bool negative = mPosition + 1 < mSize && mBytes[mPosition] == '-' && isdigit(mBytes[mPosition + 1]);
    if (negative)
        ++mPosition;
    bool hasParameter = false;
    int64_t parameter = 0;
    for (int digits = 0; mPosition < mSize && isdigit(mBytes[mPosition]); ++mPosition, ++digits) {
        // Ten digits cannot overflow 64 bits. Further digits are consumed but not counted, and the
        // value is then capped at INT32_MAX, so negating it is also within range.
        if (digits < kMaxParameterDigits)
            parameter = parameter * 10 + (mBytes[mPosition] - '0');
        hasParameter = true;
    }
    if (parameter > INT32_MAX)
        parameter = INT32_MAX;
    int32_t value = static_cast<int32_t>(negative ? -parameter : parameter);
    // Exactly one space belongs to the control word. A second one is document text.
    if (mPosition < mSize && mBytes[mPosition] == ' ')
        ++mPosition;
    // Handled here and not in OnControlWord because the raw bytes that follow must be passed over
    // before parsing goes on; they may contain braces or backslashes.
    if (word == "bin")
        return ReadBinary(value);
    OnControlWord(word, hasParameter, value);
    return true;
}

// Binary data must lie inside the file; only a picture keeps it.
bool CQZ_RTFImporter::ReadBinary(int32_t length)
{
    // Comparing with the bytes that remain avoids a sum that could overflow.
    if (length < 0 || static_cast<size_t>(length) > mSize - mPosition) {
        mInvalid = true;
        return false;
    }
    if (State().destination == kPicture)
        mPicture.data.append(reinterpret_cast<const char*>(mBytes + mPosition), length);
    mPosition += length;
    return true;
}

void CQZ_RTFImporter::OnControlWord(const std::string& word, bool hasParameter, int32_t parameter)
{
    // A destination marked with \* is skipped to the end of its group even if its word is known
    // elsewhere. The exception is \shppict, whose group holds the picture to keep; its \nonshppict
    // counterpart is skipped, so the picture does not come twice.
    if (mIgnorableDestination) {
        mIgnorableDestination = false;
        if (word != "shppict") {
            State().destination = kSkip;
            return;
        }
    }
    switch (State().destination) {
    // Nothing inside a skipped group can change the state, so skipping lasts until the group
    // closes.
    case kSkip:
        return;
    case kPicture:
        OnPictureWord(word, parameter);
        return;
    case kFontTable:
        // Later stored as the key under which EndFontName files the name.
        if (word == "f")
            mFontNumber = parameter;
        return;
    case kColorTable:
        // The given flag tells an entry with at least one component from an empty one, which
        // stands for the default colour.
        if (word == "red")
            mColor.red = Clamp(parameter, 0, 255), mColor.given = true;
        else if (word == "green")
            mColor.green = Clamp(parameter, 0, 255), mColor.given = true;
        else if (word == "blue")
            mColor.blue = Clamp(parameter, 0, 255), mColor.given = true;
        return;
    case kBody:
        break;
    }
    // The first handler that knows the word ends the search, so these calls run in order and stop
    // at a match.
    if (OnDestinationWord(word) || OnParagraphWord(word) || OnCharacterFormat(word, hasParameter, parameter))
        return;
    if (word == "u") {
        OnText(parameter < 0 ? static_cast<uint32_t>(parameter + 65536) : static_cast<uint32_t>(parameter));
        // Set after OnText, which would otherwise count the character itself as fallback and drop
        // it.
        mSkipCharacters = State().unicodeSkip;
    } else if (word == "uc") {
        // Kept in the group state, so the count returns to its former value when the group closes.
        State().unicodeSkip = Clamp(parameter, 0, 16);
    } else if (word == "deff") {
        mDefaultFont = parameter;
    } else {
        OnSpecialCharacter(word);
    }
}

// Changes only the top state, so the closing brace returns to the parent's destination. Starting a
// table or picture clears what an earlier one left behind.
bool CQZ_RTFImporter::OnDestinationWord(const std::string& word)
{
    if (word == "fonttbl") {
        State().destination = kFontTable;
        mFontName.clear();
    } else if (word == "colortbl") {
        State().destination = kColorTable;
        mColors.clear();
        mColor = SColor();
    } else if (word == "pict") {
        State().destination = kPicture;
        mPicture = SPicture();
    } else if (IsOneOf(word, kSkippedDestinations)) {
        State().destination = kSkip;
    } else {
        return false;
    }
    return true;
}

// Alignment words only change the state, while the break words write records at once.
bool CQZ_RTFImporter::OnParagraphWord(const std::string& word)
{
    static const struct {
        const char* word;
        int alignment;
    } kAlignments[] = {{"ql", kLeft}, {"qc", kCenter}, {"qr", kRight}, {"qj", kJustify}};
    for (const auto& entry : kAlignments) {
        if (word == entry.word) {
            State().format.alignment = entry.alignment;
            return true;
        }
    }
    // Together with \cell as a tab, this turns a table row into one paragraph with tabs between
    // its cells.
    if (word == "par" || word == "sect" || word == "row") {
        EndParagraph(kQZ_RecordParagraphEnd);
    } else if (word == "line") {
        WriteFormatChanges(false);
        mWriter.Record(kQZ_RecordLineBreak);
        mParagraphOpen = true;
    } else if (word == "tab" || word == "cell") {
        OnBodyCharacter('\t');
    } else if (word == "pard") {
        // Resets the paragraph's alignment but leaves the character formats, which \plain resets.
        State().format.alignment = kLeft;
    } else {
        return false;
    }
    return true;
}

bool CQZ_RTFImporter::OnCharacterFormat(const std::string& word, bool hasParameter, int32_t parameter)
{
    SFormat& format = State().format;
    // A switch without a number turns on, and so does any number but 0: \b and \b1 are on, \b0 is
    // off.
    bool on = !hasParameter || parameter != 0;
    if (word == "b") {
        format.bold = on;
    } else if (word == "i") {
        format.italic = on;
    } else if (word == "strike" || word == "striked") {
        format.strike = on;
    } else if (word == "scaps") {
        format.smallCaps = on;
    } else if (word == "caps") {
        format.caps = on;
    } else if (word == "ulnone") {
        format.underline = false;
    } else if (word.compare(0, 2, "ul") == 0 && word != "ulc") {
        format.underline = on;
    } else if (word == "super") {
        format.vertical = on ? kSuper : kBaseline;
    } else if (word == "sub") {
        format.vertical = on ? kSub : kBaseline;
    } else if (word == "nosupersub") {
        format.vertical = kBaseline;
    } else if (word == "f") {
        format.font = parameter;
    } else if (word == "fs") {
        // The upper limit of 3276 half points becomes 32760 twips in WriteFontRecord.
        format.halfPoints = Clamp(parameter, 1, kMaxHalfPoints);
    } else if (word == "cf") {
        format.color = parameter;
    } else if (word == "plain") {
        // Alignment belongs to the paragraph, so it is carried over the reset of the character
        // format.
        int alignment = format.alignment;
        format = SFormat();
        format.alignment = alignment;
    } else {
        return false;
    }
    return true;
}

// Records the kind, size and scale for WritePicture, which runs once the group has closed. Scales
// are percentages kept between 1 and 1000.
bool CQZ_RTFImporter::OnPictureWord(const std::string& word, int32_t parameter)
{
    if (word == "pngblip")
        mPicture.type = kQZ_GraphicsFilterPNG;
    else if (word == "jpegblip")
        mPicture.type = kQZ_GraphicsFilterJPEG;
    else if (IsOneOf(word, kPictureKindWords))
        mPicture.type = 0;
    else if (word == "picw")
        mPicture.width = parameter;
    else if (word == "pich")
        mPicture.height = parameter;
    else if (word == "picwgoal")
        mPicture.goalWidth = parameter;
    else if (word == "pichgoal")
        mPicture.goalHeight = parameter;
    else if (word == "picscalex")
        mPicture.scaleX = Clamp(parameter, 1, 1000);
    else if (word == "picscaley")
        mPicture.scaleY = Clamp(parameter, 1, 1000);
    else
        return false;
    return true;
}

void CQZ_RTFImporter::OnSpecialCharacter(const std::string& word)
{
    for (const SQZ_SpecialCharacter& entry : kSpecialCharacters) {
        if (word == entry.word) {
            OnText(entry.character);
            return;
        }
    }
}

// Text means something different in each destination: body characters, part of a font name, or
// only the ";" that ends a colour. Elsewhere it is dropped.
void CQZ_RTFImporter::OnText(uint32_t character)
{
    switch (State().destination) {
    case kBody:
        if (mSkipCharacters > 0)
            --mSkipCharacters;
        else
            OnBodyCharacter(character);
        break;
    case kFontTable:
        if (character == ';')
            EndFontName();
        else
            mFontName += static_cast<char32_t>(character);
        break;
    case kColorTable:
        if (character == ';') {
            // Each ";" closes one entry, even an empty one. In {\colortbl;\red255;} index 0 is an
            // entry without components and index 1 is red, so \cf numbers index this list
            // directly.
            mColors.push_back(mColor);
            mColor = SColor();
        }
        break;
    default:
        break;
    }
}

// Pending format changes go out first, so that the character falls under them. Setting the open
// flag makes Import close the paragraph at the end.
void CQZ_RTFImporter::OnBodyCharacter(uint32_t character)
{
    WriteFormatChanges(false);
    if (character == '\t')
        mWriter.Record(kQZ_RecordTab);
    else
        mWriter.Character(character);
    mParagraphOpen = true;
}

// Pairs hex digits into bytes: "8" waits as the pending nibble, then "9" completes 8 * 16 + 9 =
// 137. Spaces and other bytes are ignored and do not break a pair.
void CQZ_RTFImporter::OnPictureByte(uint8_t byte)
{
    int value = QZ_HexDigitValue(byte);
    if (value < 0)
        return;
    if (mPicture.pendingNibble < 0) {
        mPicture.pendingNibble = value;
    } else {
        mPicture.data += static_cast<char>(mPicture.pendingNibble * 16 + value);
        mPicture.pendingNibble = -1;
    }
}

// Trims spaces around the name and stores it under the current font number. A blank name stores
// nothing, and clearing the buffer makes a second call harmless.
void CQZ_RTFImporter::EndFontName()
{
    size_t begin = mFontName.find_first_not_of(U' ');
    size_t end = mFontName.find_last_not_of(U' ');
    if (begin != std::u32string::npos)
        mFonts[mFontNumber] = mFontName.substr(begin, end - begin + 1);
    mFontName.clear();
}

void CQZ_RTFImporter::WritePicture()
{
    bool shown = mPicture.type == kQZ_GraphicsFilterPNG || mPicture.type == kQZ_GraphicsFilterJPEG;
    if (!shown || mPicture.data.empty())
        return;
    // Pixels at 96 per inch are 15 twips; the goal size, where given, is already in twips.
    int64_t width = mPicture.goalWidth > 0 ? mPicture.goalWidth : int64_t(mPicture.width) * 15;
    int64_t height = mPicture.goalHeight > 0 ? mPicture.goalHeight : int64_t(mPicture.height) * 15;
    // The product is formed in 64 bits before dividing: 100 pixels are 1500 twips, and a scale of
    // 50 makes that 750.
    width = width * mPicture.scaleX / 100;
    height = height * mPicture.scaleY / 100;
    WriteFormatChanges(false);
    mWriter.BeginRecord(kQZ_RecordPictureDescription);
    mWriter.UnsignedField(mPicture.type);
    // Three zero fields follow the type, which puts width and height at indexes 4 and 5.
    mWriter.UnsignedField(0);
    mWriter.UnsignedField(0);
    mWriter.UnsignedField(0);
    mWriter.UnsignedField(TwipsField(width));
    mWriter.UnsignedField(TwipsField(height));
    mWriter.EndRecord();
    mWriter.BeginRecord(kQZ_RecordPictureData);
    mWriter.HexDataField(mPicture.data);
    mWriter.EndRecord();
    mParagraphOpen = true;
}

// Only alignment is brought up to date here, so an empty paragraph causes no font or style
// records. Those wait for the next character.
void CQZ_RTFImporter::EndParagraph(const char* code)
{
    WriteFormatChanges(true);
    mWriter.Record(code);
    mParagraphOpen = false;
}

// Emits a record only where the wanted format differs from mWritten, then updates mWritten to
// match. Skipping that update would repeat records or lose later changes.
void CQZ_RTFImporter::WriteFormatChanges(bool paragraphOnly)
{
    static const char* const kAlignmentCodes[] = {kQZ_RecordLeft, kQZ_RecordCenter, kQZ_RecordRight, kQZ_RecordJustify};
    const SFormat& format = State().format;
    // The alignment value indexes the table directly, so the order of codes must follow the values
    // of kLeft, kCenter, kRight and kJustify.
    if (format.alignment != mWritten.alignment)
        mWriter.Record(kAlignmentCodes[format.alignment]);
    mWritten.alignment = format.alignment;
    if (paragraphOnly)
        return;
    const struct {
        bool wanted;
        // A reference into mWritten, so the assignment in the loop updates the mirror itself.
        bool& written;
        const char* on;
        const char* off;
    } kToggles[] = {
        {format.bold, mWritten.bold, kQZ_RecordBoldOn, kQZ_RecordBoldOff},
        {format.italic, mWritten.italic, kQZ_RecordItalicOn, kQZ_RecordItalicOff},
        {format.underline, mWritten.underline, kQZ_RecordUnderlineOn, kQZ_RecordUnderlineOff},
        {format.strike, mWritten.strike, kQZ_RecordStrikeOutOn, kQZ_RecordStrikeOutOff},
        {format.smallCaps, mWritten.smallCaps, kQZ_RecordSmallCapsOn, kQZ_RecordSmallCapsOff},
        {format.caps, mWritten.caps, kQZ_RecordUpperCaseOn, kQZ_RecordUpperCaseOff},
    };
    for (const auto& toggle : kToggles) {
        if (toggle.wanted != toggle.written)
            mWriter.Record(toggle.wanted ? toggle.on : toggle.off);
        toggle.written = toggle.wanted;
    }
    // Going straight from superscript to subscript writes only the new "on" record. Returning to
    // the baseline has to name the one that was on, hence the look at the old value.
    if (format.vertical != mWritten.vertical) {
        if (format.vertical == kSuper)
            mWriter.Record(kQZ_RecordSuperscriptOn);
        else if (format.vertical == kSub)
            mWriter.Record(kQZ_RecordSubscriptOn);
        else
            mWriter.Record(mWritten.vertical == kSuper ? kQZ_RecordSuperscriptOff : kQZ_RecordSubscriptOff);
        mWritten.vertical = format.vertical;
    }
    // A negative number means that the group chose no font, so the document's \deff font applies.
    int32_t font = format.font < 0 ? mDefaultFont : format.font;
    // Size and family share one record, so a change in either writes both. The flag forces the
    // first record even if the values happen to match the initial mirror.
    if (!mFontWritten || font != mWritten.font || format.halfPoints != mWritten.halfPoints) {
        mWritten.font = font;
        mWritten.halfPoints = format.halfPoints;
        mFontWritten = true;
        WriteFontRecord(mWritten);
    }
    if (format.color != mWritten.color) {
        WriteColorRecord(format.color);
        mWritten.color = format.color;
    }
}

void CQZ_RTFImporter::WriteFontRecord(const SFormat& format)
{
    mWriter.BeginRecord(kQZ_RecordFont);
    // Four zero fields come first so that the size lands at index 4 and the family at index 5,
    // where the RTF exporter reads them.
    for (int i = 0; i < 4; ++i)
        mWriter.UnsignedField(0);
    // A half point is ten twips, so 24 becomes 240.
    mWriter.UnsignedField(static_cast<uint32_t>(format.halfPoints) * 10);
    auto found = mFonts.find(format.font);
    // A font number without a table entry leaves the family field out altogether.
    if (found != mFonts.end())
        mWriter.TextField(found->second);
    mWriter.EndRecord();
}

void CQZ_RTFImporter::WriteColorRecord(int32_t color)
{
    // Entries without components, and numbers outside the table, end the colour and so return to
    // the default.
    if (color < 0 || static_cast<size_t>(color) >= mColors.size() || !mColors[color].given) {
        mWriter.Record(kQZ_RecordColorEnd);
        return;
    }
    const SColor& entry = mColors[color];
    mWriter.BeginRecord(kQZ_RecordColor);
    // Holds the first place, so that red, green and blue sit at indexes 1 to 3, as the RTF
    // exporter expects.
    mWriter.Field("");
    mWriter.Field(std::to_string(entry.red));
    mWriter.Field(std::to_string(entry.green));
    mWriter.Field(std::to_string(entry.blue));
    mWriter.EndRecord();
}
