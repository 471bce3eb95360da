// CQZ_ConverterOptions: the switches of one document conversion, 18 flag words.
#pragma once

#include <cstdint>

// Word numbers of the options; the record handlers read them by number.
enum EQZ_ConverterOption : int32_t {
    kQZ_OptionStyles = 0,
    kQZ_OptionPageSetup = 1,
    kQZ_OptionPictures = 2,
    kQZ_OptionIndents = 3,
    kQZ_OptionFrames = 4,
    kQZ_OptionColumns = 5,
    kQZ_OptionBorders = 6,
    kQZ_OptionTables = 7,
    kQZ_OptionNested14 = 14,
    kQZ_OptionNested15 = 15,
    kQZ_OptionPicturesInFolder = 16,
    kQZ_OptionIgnoreRecords = 17
};

// Each word is a flag: 0 off, anything else on. Words 8 to 13 are never read.
struct CQZ_ConverterOptions
{
    static constexpr int32_t kWordCount = 18;

    // The fixed values with which a document conversion runs.
    static CQZ_ConverterOptions ForDocumentConversion();

    bool IsOn(EQZ_ConverterOption option) const { return mWords[option] != 0; }
    void Set(EQZ_ConverterOption option, int32_t value) { mWords[option] = value; }

    int32_t mWords[kWordCount] = {};
};

static_assert(sizeof(CQZ_ConverterOptions) == CQZ_ConverterOptions::kWordCount * sizeof(int32_t),
              "the options record is 18 32-bit words");

// One row of the document conversion's option values.
struct QZ_ConverterOptionValue
{
    EQZ_ConverterOption mOption;
    int32_t mValue;
};

constexpr int32_t kQZ_DocumentOptionValueCount = 12;
extern const QZ_ConverterOptionValue kQZ_DocumentOptionValues[kQZ_DocumentOptionValueCount];
