// Thousands of damaged documents and pictures through the filters: each gives a listed result.
#include <gtest/gtest.h>

#include <set>

#include "StandinTestSupport.h"
#include "TestSupport.h"

#include "QZ_GraphicsFilter.h"

namespace {

// Damages a fixture in a repeatable way: changed, inserted, removed or repeated bytes, or a cut.
class CQZ_Mutator
{
public:
    // The same seed gives the same damage on each run. The state runs on from one call to the
    // next, so to repeat mutation 500 the ones before it must be made again with the same mutator.
    explicit CQZ_Mutator(uint32_t seed) : mState(seed) {}

    std::string Mutate(const std::string& original)
    {
        // Bytes that carry meaning for the readers under test: RTF punctuation and digits, and
        // control bytes such as the 1B 1D that opens a record. One of them is a zero, so the
        // number to choose from is taken with sizeof, less the closing zero.
        static const char kInteresting[] = "{}\\'*0123456789-\x1B\x1D\x1E\x1F\xFF\x00 ;";
        std::string bytes = original;
        int edits = 1 + Next(4);
        // Stops early once an edit has emptied the bytes, because Next(0) would divide by zero.
        for (int i = 0; i < edits && !bytes.empty(); ++i) {
            size_t at = Next(static_cast<uint32_t>(bytes.size()));
            // Drawn for each edit, even where it goes unused. It may reach past the end, since
            // erase and substr stop there by themselves, and they accept the position because at
            // is below the size.
            size_t span = 1 + Next(16);
            switch (Next(5)) {
            case 0:
                bytes[at] = static_cast<char>(Next(256));
                break;
            case 1:
                bytes.insert(at, 1, kInteresting[Next(sizeof kInteresting - 1)]);
                break;
            case 2:
                bytes.erase(at, span);
                break;
            case 3:
                // The piece is copied by substr first, so the insertion does not read from the
                // string it is changing.
                bytes.insert(at, bytes.substr(at, span));
                break;
            default:
                // Cuts the file off at the position. A position of 0 leaves it empty, which the
                // filters must cope with too.
                bytes.resize(at);
                break;
            }
        }
        return bytes;
    }

private:
    // Gives a number from 0 to bound - 1; bound must not be zero. The lowest bits of such a
    // generator repeat after very few steps, so eight are dropped. Seed 23 leads to the state
    // 1052188298, which shifts to 4110110 and gives 2 for a bound of 4, so the first file gets
    // three edits.
    uint32_t Next(uint32_t bound)
    {
        mState = mState * 1664525u + 1013904223u;
        return (mState >> 8) % bound;
    }

    uint32_t mState;
};

class RobustnessTest : public testing::Test
{
protected:
    std::string Fixture(const wchar_t* name) { return QZ_TestReadFile(QZ_TestDataPath(name)); }

    CQZ_TestTempFolder mFolder;
    // The paths are built from mFolder, and the narrow ones from these, so the order of
    // declaration matters.
    std::wstring mSource = mFolder.PathOf(L"mutated.in");
    std::wstring mTarget = mFolder.PathOf(L"mutated.out");
    std::string mNarrowSource = QZ_TestNarrowPath(mSource);
    std::string mNarrowTarget = QZ_TestNarrowPath(mTarget);
};

TEST_F(RobustnessTest, MutatedDocumentsImportOrAreInvalid)
{
    CQZ_TestModule module(L"W001f32w.dll");
    QZ_W4WFProc import = module.Entry<QZ_W4WFProc>(QZ_IMPORT_ENTRY);
    ASSERT_NE(import, nullptr);
    // Damage may make a document invalid, result 9, but must not appear as a failure to open or
    // write a file, and the damage lies in the content alone.
    const std::set<int> listed = {0, 9};
    const wchar_t* const fixtures[] = {L"Standins/office.rtf", L"Standins/formats.rtf", L"Standins/utf8.txt",
                                       L"Standins/cp1252.txt"};
    CQZ_Mutator mutator(23);
    for (const wchar_t* name : fixtures) {
        const std::string original = Fixture(name);
        for (int i = 0; i < 800; ++i) {
            QZ_TestWriteFile(mSource, mutator.Mutate(original));
            // Passes no progress function, so this also covers an import that has nobody to report
            // to.
            int result = import(mNarrowSource.c_str(), mNarrowTarget.c_str(), "", 0, nullptr);
            ASSERT_TRUE(listed.count(result)) << QZ_TestNarrow(name) << " mutation " << i << " gave " << result;
        }
    }
}

TEST_F(RobustnessTest, MutatedIntermediateFilesExport)
{
    const std::string original = Fixture(L"Standins/document.icf");
    // One mutator serves both export filters, so the second gets other damaged files than the
    // first. Unlike the import, an export must give 0 for each of them.
    CQZ_Mutator mutator(49);
    for (const wchar_t* name : {L"W001t32w.dll", L"W049t32w.dll"}) {
        CQZ_TestModule module(name);
        QZ_W4WTProc exportFilter = module.Entry<QZ_W4WTProc>(QZ_EXPORT_ENTRY);
        ASSERT_NE(exportFilter, nullptr);
        for (int i = 0; i < 800; ++i) {
            QZ_TestWriteFile(mSource, mutator.Mutate(original));
            ASSERT_EQ(exportFilter(mNarrowSource.c_str(), mNarrowTarget.c_str(), "", 0, 0), 0)
                << QZ_TestNarrow(name) << " mutation " << i;
        }
    }
}

TEST_F(RobustnessTest, MutatedPicturesConvertOrAreRefused)
{
    const wchar_t* const pictures[] = {L"small.png", L"small.gif", L"small.bmp", L"small.jpg",
                                       L"Standins/rle8.bmp", L"Standins/rle4.bmp"};
    // Goes with the picture at the same index; the three bitmaps share G513.
    const wchar_t* const filters[] = {L"Filters\\G504f32w.dll", L"Filters\\G512f32w.dll", L"Filters\\G513f32w.dll",
                                      L"Filters\\G521f32w.dll", L"Filters\\G513f32w.dll", L"Filters\\G513f32w.dll"};
    // Running out of memory is allowed because a damaged size field can ask for a picture far
    // larger than the file.
    const std::set<int> listed = {kQZ_PictureDone, kQZ_PictureCannotRead, kQZ_PictureOutOfMemory};
    CQZ_Mutator mutator(504);
    for (size_t f = 0; f < sizeof pictures / sizeof pictures[0]; ++f) {
        CQZ_TestModule module(filters[f]);
        QZ_GraphicsConvertProc convert = module.Entry<QZ_GraphicsConvertProc>(QZ_GRAPHICS_ENTRY);
        ASSERT_NE(convert, nullptr);
        const std::string original = Fixture(pictures[f]);
        for (int i = 0; i < 500; ++i) {
            QZ_TestWriteFile(mSource, mutator.Mutate(original));
            int result = convert(mSource.c_str(), mTarget.c_str());
            ASSERT_TRUE(listed.count(result)) << QZ_TestNarrow(pictures[f]) << " mutation " << i << " gave " << result;
        }
    }
}

TEST_F(RobustnessTest, MutatedMGFFilesWriteOrAreRefused)
{
    // The mgf to damage is made from small.png first, and the block ends the import module's
    // object before the export filters are loaded.
    std::wstring mgf = mFolder.PathOf(L"original.mgf");
    {
        CQZ_TestModule module(L"Filters\\G504f32w.dll");
        QZ_GraphicsConvertProc convert = module.Entry<QZ_GraphicsConvertProc>(QZ_GRAPHICS_ENTRY);
        ASSERT_NE(convert, nullptr);
        ASSERT_EQ(convert(QZ_TestDataPath(L"small.png").c_str(), mgf.c_str()), 0);
    }
    const std::string original = QZ_TestReadFile(mgf);
    // The source is an mgf here, so a refusal has the code for an unreadable intermediate file,
    // not the one for an unreadable picture.
    const std::set<int> listed = {kQZ_PictureDone, kQZ_PictureTemporaryUnreadable, kQZ_PictureOutOfMemory};
    CQZ_Mutator mutator(512);
    for (const wchar_t* name : {L"Filters\\G504t32w.dll", L"Filters\\G512t32w.dll", L"Filters\\G513t32w.dll",
                                L"Filters\\G521t32w.dll"}) {
        CQZ_TestModule module(name);
        QZ_GraphicsConvertProc convert = module.Entry<QZ_GraphicsConvertProc>(QZ_GRAPHICS_ENTRY);
        ASSERT_NE(convert, nullptr);
        for (int i = 0; i < 300; ++i) {
            QZ_TestWriteFile(mSource, mutator.Mutate(original));
            int result = convert(mSource.c_str(), mTarget.c_str());
            ASSERT_TRUE(listed.count(result)) << QZ_TestNarrow(name) << " mutation " << i << " gave " << result;
        }
    }
}

TEST_F(RobustnessTest, MutatedPicturesThroughThePictureProgram)
{
    const std::set<int> listed = {kQZ_PictureDone, kQZ_PictureCannotRead, kQZ_PictureOutOfMemory};
    const std::string original = Fixture(L"small.gif");
    CQZ_Mutator mutator(17);
    // Far fewer rounds than in the other tests, because each one starts a new process.
    for (int i = 0; i < 30; ++i) {
        QZ_TestWriteFile(mSource, mutator.Mutate(original));
        // The paths are quoted since the temporary folder's name may contain spaces, which would
        // otherwise split them into more than three arguments.
        int result = QZ_TestRunProgram(L"Tolpin.exe", L"G512f32w.dll \"" + mSource + L"\" \"" + mTarget + L"\"");
        ASSERT_TRUE(listed.count(result)) << "mutation " << i << " gave " << result;
    }
}

} // namespace
