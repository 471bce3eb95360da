// Reads an RTF document into intermediate-file text, character and paragraph formats and pictures.
#ifndef QZ_RTFIMPORTER_H
#define QZ_RTFIMPORTER_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QZ_ImportProgress.h"
#include "QZ_ImportResult.h"
#include "QZ_IntermediateFileWriter.h"

// Deeper nesting than this is taken for a damaged or hostile document.
const int kQZ_RTFMaxGroupDepth = 256;

// Holds what one walk through an RTF byte array needs: the read position, a stack of states, the
// font and colour tables and the picture in hand. State() gives the top of the stack, and each
// state carries its own destination and format, so copying a state copies both. The writer and
// progress objects are held by reference, so they must outlive the importer.
class CQZ_RTFImporter
{
public:
    CQZ_RTFImporter(CQZ_IntermediateFileWriter& writer, CQZ_ImportProgress& progress)
        : mWriter(writer), mProgress(progress) {}

    EQZ_ImportResult Import(const std::vector<uint8_t>& bytes);

private:
    enum EDestination { kBody, kSkip, kFontTable, kColorTable, kPicture };
    enum EVerticalPosition { kBaseline, kSuper, kSub };
    enum EAlignment { kLeft, kCenter, kRight, kJustify };

    struct SFormat {
        bool bold = false, italic = false, underline = false, strike = false;
        bool smallCaps = false, caps = false;
        int vertical = kBaseline;
        // Sizes count in half points, so 24 is 12 points, the size RTF assumes when none is given.
        int32_t halfPoints = 24;
        // A value of -1 lies outside the usual font numbers, since 0 can name a real font.
        int32_t font = -1;
        int32_t color = 0;
        int alignment = kLeft;
    };
    struct SState {
        EDestination destination = kBody;
        SFormat format;
        // RTF lets one fallback character follow each Unicode character until a document says
        // otherwise.
        int32_t unicodeSkip = 1;
    };
    struct SColor {
        int32_t red = 0, green = 0, blue = 0;
        // Keeps an explicit black apart from an entry without components, which RTF uses for the
        // automatic colour; both have red, green and blue at 0.
        bool given = false;
    };
    struct SPicture {
        uint32_t type = 0;
        int32_t width = 0, height = 0, goalWidth = 0, goalHeight = 0;
        int32_t scaleX = 100, scaleY = 100;
        std::string data;
        // A nibble lies between 0 and 15, so -1 can mean none without hiding a waiting 0.
        int pendingNibble = -1;
    };

    bool ReadControl();
    bool ReadBinary(int32_t length);
    void OnControlWord(const std::string& word, bool hasParameter, int32_t parameter);
    bool OnCharacterFormat(const std::string& word, bool hasParameter, int32_t parameter);
    bool OnParagraphWord(const std::string& word);
    bool OnDestinationWord(const std::string& word);
    bool OnPictureWord(const std::string& word, int32_t parameter);
    void OnSpecialCharacter(const std::string& word);
    void OpenGroup();
    void CloseGroup();
    void OnText(uint32_t character);
    void OnBodyCharacter(uint32_t character);
    void OnPictureByte(uint8_t byte);
    void EndFontName();
    void WritePicture();
    void WriteFormatChanges(bool paragraphOnly);
    void WriteFontRecord(const SFormat& format);
    void WriteColorRecord(int32_t color);
    void EndParagraph(const char* code);
    // Needs at least one state on the stack, and the reference goes stale once mStates grows or
    // drops its top.
    SState& State() { return mStates.back(); }

    CQZ_IntermediateFileWriter& mWriter;
    CQZ_ImportProgress& mProgress;
    // A plain pointer that owns nothing; the bytes must stay in place while it is in use.
    const uint8_t* mBytes = nullptr;
    size_t mSize = 0;
    size_t mPosition = 0;
    bool mInvalid = false;
    std::vector<SState> mStates;
    bool mIgnorableDestination = false;
    int32_t mSkipCharacters = 0;
    int32_t mDefaultFont = 0;
    std::map<int32_t, std::u32string> mFonts;
    int32_t mFontNumber = 0;
    std::u32string mFontName;
    std::vector<SColor> mColors;
    SColor mColor;
    SPicture mPicture;
    SFormat mWritten;
    bool mFontWritten = false;
    bool mParagraphOpen = false;
};

#endif
