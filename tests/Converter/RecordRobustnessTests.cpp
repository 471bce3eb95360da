// Mutated intermediate files holding every record kind: each converts, or fails with one Error.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "QZ_ConverterContext.h"
#include "QZ_ConverterPathBuffer.h"
#include "QZ_FilterModule.h"
#include "RecordTestSupport.h"

namespace {

std::string Fields(int count, const std::string& value)
{
    std::string fields;
    for (int i = 0; i < count; ++i)
        fields += value + "\x1F";
    return fields;
}

// Every record the converter knows, with fields of the kinds its handler reads.
std::string EveryRecordKind()
{
    std::string icf = QZ_Rec("DID", {"42"}) + QZ_Rec("PGW", {"50", "11906"}) + QZ_Rec("SFL", {"1", "2", "70", "3", "16838", "4"}) +
                      QZ_Rec("STP", {"0", "5", "1000"}) + QZ_Rec("SBP", {"5"}) + QZ_Rec("HTM", {"2"}) + QZ_Rec("FBM", {"2", "600"}) +
                      QZ_Rec("RSM", {"", "", "7", "50", "1440", "10466"}) + QZ_Rec("RSM", {"", "", "8", "40"});
    icf += QZ_Rec("SYT", {"Quote", "3", QZ_Rec("SYP", {"0"}) + QZ_Rec("BBT") + QZ_Rec("SPF", {"0", "0", "", "0", "360", "Arial"}) +
                                            QZ_Rec("STE") + QZ_Rec("SEP")});
    icf += QZ_Rec("STY", {"", "3"}) + "Title" + QZ_Rec("HNL") + QZ_Rec("STF", {"", "3"});
    for (const char* code : {"BBT", "EBT", "ITO", "ITF", "BUL", "EUL", "BRL", "ERL", "BSO", "ESO", "BCS", "ECS", "BCU",
                             "ECU", "SPS", "EPS", "SBS", "EBS", "BCA", "ECT", "CTX", "BRJ", "ERJ", "BRA", "EAT", "HNP",
                             "ETM", "NLN", "DTB", "ECL"})
        icf += "t" + QZ_Rec(code);
    icf += QZ_Rec("BCL", {"", "10", "20", "30"}) + QZ_Rec("AFR", {"10"}) + QZ_Rec("AFR", {"44"}) +
           QZ_Rec("IPS", {"0", "0", "1440", "1800", "2880"}) + QZ_Rec("STM", {"0", "0", "0", "1800"}) +
           QZ_Rec("RMI", {"0", "360"}) + QZ_Rec("LMR", {"0", "720"}) + QZ_Rec("RSP", {"", "2", "280"}) +
           QZ_Rec("SAF", {"240"}) + QZ_Rec("SBF", {"240"}) + QZ_Rec("PBC", {"1234"}) + "u" + QZ_Rec("HNL", {"1"});
    icf += QZ_Rec("XCS", {"850", "81"}) + "x" + QZ_Rec("UCS", {"04", "14"}) + QZ_Rec("HEX", {"41", "2014"}) +
           QZ_Rec("TAB") + QZ_Rec("TAB", {"1"}) + QZ_Rec("XRF", {"0", "1", "sec 2", "see"}) + QZ_Rec("XRF", {"1", "1", "sec2"});
    icf += "\x1B\x1DNTB" + Fields(1, "7") + Fields(31, "0") + Fields(20, "01") + Fields(40, "2e") + Fields(1, "3") +
           Fields(3, "1440") + "\x1E";
    icf += QZ_Rec("RUL", {"1", "2", "1440", "2880", "L", "R", " ", "."});
    icf += QZ_Rec("FNT", {"0", "0", "c"}) + "note" + QZ_Rec("PDS", {"521", "0", "0", "0", "1440", "720"}) +
           QZ_Rec("PCT", {"ffd8"}) + QZ_Rec("EFN");
    icf += QZ_Rec("FNT", {"1", "*"}) + "star" + QZ_Rec("EFN") + QZ_Rec("FNT", {"2"});
    icf += QZ_Rec("APO", {"0", "0", "0", "0", "0", "1", "2880", "0", "0", "0", "0", "0", "0", "0", "1111"}) + "frame" +
           QZ_Rec("APF");
    icf += QZ_Rec("HF1", {"", "", "", "", "1"}) + "foot" + QZ_Rec("HFX") + QZ_Rec("HF2", {"", "", "", "", "1"}) + "head" +
           QZ_Rec("HFX");
    icf += QZ_Rec("CDS", {"10", "2"}) + "cols" + QZ_Rec("HNL") + QZ_Rec("ECM");
    icf += QZ_Rec("CDS", {"8", "2", "0", "0", "0", "0", "0", "0", "1400", "4280", "0", "4400", "7160", "0"}) +
           QZ_Rec("BRO", {"2", "0", "0", "5555", "1234"}) + QZ_Rec("BCO", {"1", "2", "1", "0", "2", "0", "0"}) + "c" +
           QZ_Rec("HCB") + QZ_Rec("BCO", {"2", "1", "1", "0", "0", "0", "1"}) + QZ_Rec("HCB") + QZ_Rec("ECM");
    // Type 0 pictures start the picture program: they are left to the picture tests, for speed.
    icf += QZ_Rec("PDS", {"700", "0", "0", "0", "1", "1"}) + QZ_Rec("PCT", {"00"}) + "end" + QZ_Rec("HNL");
    return icf;
}

// The distinct known codes of the records in the file.
size_t KnownCodesIn(const std::string& icf)
{
    std::set<uint32_t> codes;
    for (size_t at = icf.find("\x1B\x1D"); at != std::string::npos && at + 5 <= icf.size(); at = icf.find("\x1B\x1D", at + 1)) {
        const uint32_t code = QZ_FoldRecordCode(static_cast<unsigned char>(icf[at + 2]), static_cast<unsigned char>(icf[at + 3]),
                                                static_cast<unsigned char>(icf[at + 4]));
        if (QZ_IsConverterRecordCode(code))
            codes.insert(code);
    }
    return codes.size();
}

class ConverterRecordRobustness : public testing::Test
{
protected:
    void SetUp() override
    {
        mDoubles.AddAll();
        CQZ_FilterModule::SetModuleFolderForTests(mDoubles.GetPath().c_str());
    }
    void TearDown() override { CQZ_FilterModule::SetModuleFolderForTests(CQZ_String()); }

    CQZ_DoublesFolder mDoubles;
};

} // namespace

TEST_F(ConverterRecordRobustness, EveryRecordKindInMutatedFilesConvertsOrFailsWithOneError)
{
    const std::wstring source = mDoubles.PathOf(L"every.doc");
    const std::string seed = EveryRecordKind();
    ASSERT_EQ(KnownCodesIn(seed), static_cast<size_t>(QZ_ConverterRecordCodeCount()));
    QZ_WriteWholeFile(source, QZ_DoubleSource("", seed));
    {
        wchar_t buffer[kQZ_PathBufferUnits] = {};
        CQZ_RecordingCallback callback;
        CQZ_ConverterContext context;
        ASSERT_EQ(context.Convert(source.c_str(), buffer, CQZ_ConverterOptions::ForDocumentConversion(), &callback), 0);
        ASSERT_TRUE(callback.Of(L'E').empty());
    }
    const char alphabet[] = {'\x1B', '\x1D', '\x1E', '\x1F', 'A', '0', '8', 'f', '<', '&'};
    std::mt19937 random(20261215);
    for (int round = 0; round < 500; ++round) {
        std::string icf = seed;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits && !icf.empty(); ++e) {
            const size_t at = random() % icf.size();
            switch (random() % 3) {
            case 0: icf[at] = alphabet[random() % sizeof(alphabet)]; break;
            case 1: icf.erase(at, 1 + random() % 3); break;
            default: icf.insert(at, 1, alphabet[random() % sizeof(alphabet)]); break;
            }
        }
        QZ_WriteWholeFile(source, QZ_DoubleSource("", icf));
        wchar_t buffer[kQZ_PathBufferUnits] = {};
        CQZ_RecordingCallback callback;
        CQZ_ConverterContext context;
        const int32_t result =
            context.Convert(source.c_str(), buffer, CQZ_ConverterOptions::ForDocumentConversion(), &callback);
        const size_t errors = callback.Of(L'E').size();
        ASSERT_TRUE((result == 0 && errors == 0) || (result == -1 && errors == 1)) << round;
    }
}

TEST(ConverterRecordCounts, AHugeCountEndsWithTheReadersMessageWhenItsFieldsRunOut)
{
    const std::string cases[] = {
        QZ_Rec("RUL", {"0", "4000000000", "20"}),
        QZ_Rec("CDS", {"8", "4000000000", "0"}),
        QZ_Rec("CDS", {"8", "1", "0", "0", "0", "20", "40", "0"}) + QZ_Rec("BRO", {"4000000000", "0", "0", "1"}) +
            QZ_Rec("ECM"),
    };
    for (const std::string& icf : cases) {
        SCOPED_TRACE(icf.substr(2, 3));
        EXPECT_NE(QZ_ConvertFragment(icf + "a").mFailure, L"");
    }
}
