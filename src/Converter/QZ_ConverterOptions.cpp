// The option values of a document conversion.
#include "QZ_ConverterOptions.h"

// These rows are the fixed switch values that ForDocumentConversion copies into a zeroed record,
// so a word without a row stays off. Keep the declared count equal to the rows: a missing row
// would be zero-filled and switch word 0 off.
const QZ_ConverterOptionValue kQZ_DocumentOptionValues[kQZ_DocumentOptionValueCount] = {
    {kQZ_OptionStyles, 1},
    {kQZ_OptionPageSetup, 1},
    {kQZ_OptionPictures, 1},
    {kQZ_OptionIndents, 1},
    {kQZ_OptionFrames, 1},
    {kQZ_OptionColumns, 1},
    {kQZ_OptionBorders, 1},
    {kQZ_OptionTables, 1},
    {kQZ_OptionNested14, 0},
    {kQZ_OptionNested15, 1},
    {kQZ_OptionPicturesInFolder, 1},
    {kQZ_OptionIgnoreRecords, 0},
};

CQZ_ConverterOptions CQZ_ConverterOptions::ForDocumentConversion()
{
    CQZ_ConverterOptions options;
    for (const QZ_ConverterOptionValue& row : kQZ_DocumentOptionValues)
        options.Set(row.mOption, row.mValue);
    return options;
}
