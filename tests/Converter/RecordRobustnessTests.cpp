// The fixture of every record kind (also a seed of the mutated-file robustness test), and huge counts.
#include <gtest/gtest.h>

#include <set>

#include "QZ_ConverterContext.h"
#include "QZ_ConverterPathBuffer.h"
#include "QZ_FilterModule.h"
#include "RecordTestSupport.h"

namespace {

// The distinct known codes of the records in the file.
size_t KnownCodesIn(const std::string& icf)
{
    // A set, because a code that occurs many times in the file must count once.
    std::set<uint32_t> codes;
    // Two bytes of record mark and three of code have to fit, so a mark cut off by the end of the
    // file is not read past.
    for (size_t at = icf.find("\x1B\x1D"); at != std::string::npos && at + 5 <= icf.size();
         at = icf.find("\x1B\x1D", at + 1)) {
        // The casts keep bytes of 0x80 and above from turning negative on their way into the code.
        const uint32_t code = QZ_FoldRecordCode(static_cast<unsigned char>(icf[at + 2]),
                                                static_cast<unsigned char>(icf[at + 3]),
                                                static_cast<unsigned char>(icf[at + 4]));
        if (QZ_IsConverterRecordCode(code))
            codes.insert(code);
    }
    return codes.size();
}

} // namespace

TEST(ConverterRecordFixture, HoldsEveryRecordKindAndConvertsWithoutMessages)
{
    CQZ_DoublesFolder doubles;
    doubles.AddAll();
    CQZ_FilterModule::SetModuleFolderForTests(doubles.GetPath().c_str());
    const std::string icf = QZ_ReadWholeFile(QZ_TestDataPath(L"Converter\\records.icf"));
    // Distinct known codes are counted, so equality means that no kind is absent. A newly added
    // record kind needs a record in records.icf, or this fails.
    EXPECT_EQ(KnownCodesIn(icf), static_cast<size_t>(QZ_ConverterRecordCodeCount()));
    const std::wstring source = doubles.PathOf(L"records.doc");
    QZ_WriteWholeFile(source, QZ_DoubleSource("", icf));
    wchar_t buffer[kQZ_PathBufferUnits] = {};
    CQZ_RecordingCallback callback;
    CQZ_ConverterContext context;
    EXPECT_EQ(context.Convert(source.c_str(), buffer, CQZ_ConverterOptions::ForDocumentConversion(), &callback), 0);
    // Reset straight after the conversion. The checks before it do not end the test when they
    // fail, so this line is still reached.
    CQZ_FilterModule::SetModuleFolderForTests(CQZ_String());
    EXPECT_TRUE(callback.Of(L'E').empty());
    // The one picture of an unknown type warns; nothing else does.
    EXPECT_EQ(callback.Of(L'W').size(), 1u);
}

TEST(ConverterRecordCounts, AHugeCountEndsWithTheReadersMessageWhenItsFieldsRunOut)
{
    // The count of 4000000000 fits in 32 unsigned bits but not in 31, and only a few fields follow
    // it. The converter has to stop when the fields run out, not trust the count.
    const std::string cases[] = {
        QZ_Rec("RUL", {"0", "4000000000", "20"}),
        QZ_Rec("CDS", {"8", "4000000000", "0"}),
        QZ_Rec("CDS", {"8", "1", "0", "0", "0", "20", "40", "0"}) + QZ_Rec("BRO", {"4000000000", "0", "0", "1"}) +
            QZ_Rec("ECM"),
    };
    for (const std::string& icf : cases) {
        // Skips the two bytes of the record mark and takes the three-letter code, so the third
        // case is labelled CDS like the second.
        SCOPED_TRACE(icf.substr(2, 3));
        // Any message will do; what matters is that the conversion reports a failure instead of
        // finishing as if the file were whole.
        EXPECT_NE(QZ_ConvertFragment(icf + "a").mFailure, L"");
    }
}
