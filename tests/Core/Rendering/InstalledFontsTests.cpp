// Tests of the font-family check: the system's answer, asked once per name, and the remembered answers.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "QZ_InstalledFonts.h"
#include "QZ_String.h"
#include "QZ_VGlyphMeasurer.h"
#include "TestDebugOutput.h"

namespace {

// The system's answers, with every name it was asked.
class CQZ_FamilyQueries : public CQZ_VGlyphMeasurer
{
public:
    bool MeasureFont(const CQZ_VFont&, float, CQZ_VGlyphFontMetrics&) override { return false; }
    bool MeasureWidths(HDC__*, const CQZ_VFont&, float, int32_t, CQZ_VGlyphWidths&) override { return false; }
    bool MeasureAdvance(HDC__*, const CQZ_VFont&, float, int32_t, int32_t&) override { return false; }
    bool FamilyExists(const wchar_t* family) override
    {
        mAsked.push_back(family);
        if (mAnswerByParity)
            return (family[std::wcslen(family) - 1] - L'0') % 2 == 0;
        return QZ_GetGDIGlyphMeasurer().FamilyExists(family);
    }

    int32_t CountOf(const std::wstring& family) const
    {
        int32_t count = 0;
        for (const std::wstring& asked : mAsked)
            count += asked == family ? 1 : 0;
        return count;
    }

    std::vector<std::wstring> mAsked;
    // Names ending in an even digit exist, without asking the system.
    bool mAnswerByParity = false;
};

} // namespace

TEST(InstalledFonts, AFaceNoSystemHasIsNotInstalled)
{
    EXPECT_FALSE(QZ_FontFamilyExists(L"Tessel Missing Face 7f3a"));
    EXPECT_FALSE(QZ_GetGDIGlyphMeasurer().FamilyExists(L"Tessel Missing Face 7f3a"));
    EXPECT_FALSE(QZ_FontFamilyExists(L""));
    EXPECT_FALSE(QZ_FontFamilyExists(nullptr));
}

TEST(InstalledFonts, RememberedAnswersComeFirstIgnoringCase)
{
    QZ_RememberFontFamily(L"Tessel Test Face", true);
    EXPECT_TRUE(QZ_FontFamilyExists(L"tessel test face"));
    QZ_RememberFontFamily(L"TESSEL TEST FACE", false);
    EXPECT_FALSE(QZ_FontFamilyExists(L"Tessel Test Face"));
}

// The pinned faces exist whatever the machine's own fonts are.
TEST(InstalledFonts, EachNameIsAskedOfTheSystemAndReportedOnce)
{
    CQZ_FamilyQueries queries;
    CQZ_VGlyphMeasurer* previous = QZ_SetGlyphMeasurer(&queries);
    CQZ_TestDebugOutput output;
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(QZ_FontFamilyExists(L"times new roman"));
        EXPECT_FALSE(QZ_FontFamilyExists(L"Tessel Made Up Face 5e21"));
        EXPECT_FALSE(QZ_FontFamilyExists(L"TESSEL MADE UP FACE 5E21"));
    }
    QZ_SetGlyphMeasurer(previous);
    EXPECT_LE(queries.CountOf(L"times new roman"), 1) << "another test may have asked first";
    EXPECT_EQ(1, queries.CountOf(L"Tessel Made Up Face 5e21"));
    // A missing face is reported once, when the system is asked, not at every style that names it.
    const std::string said = output.Take();
    const std::string report = "*** Unknown font: Tessel Made Up Face 5e21";
    EXPECT_NE(std::string::npos, said.find(report)) << said;
    EXPECT_EQ(said.find(report), said.rfind(report)) << said;
    EXPECT_EQ(1, static_cast<int32_t>(queries.mAsked.size()) - queries.CountOf(L"times new roman"));
}

// Thousands of names, as a page may give its fonts: each is asked of the system once and keeps its own
// answer in any case, and a remembered answer replaces only its own name's.
TEST(InstalledFonts, ThousandsOfNamesKeepTheirOwnAnswers)
{
    CQZ_FamilyQueries queries;
    queries.mAnswerByParity = true;
    CQZ_VGlyphMeasurer* previous = QZ_SetGlyphMeasurer(&queries);
    constexpr int32_t kNames = 3000;
    const auto name = [](int32_t i, bool upper) {
        CQZ_String text;
        text.Format(upper ? L"TESSEL MANY FACES %d" : L"Tessel Many Faces %d", i);
        return text;
    };
    for (bool upper : {false, true})
        for (int32_t i = 0; i < kNames; ++i)
            ASSERT_EQ(i % 2 == 0, QZ_FontFamilyExists(name(i, upper))) << i << (upper ? " upper" : "");
    EXPECT_EQ(kNames, static_cast<int32_t>(queries.mAsked.size()));
    QZ_RememberFontFamily(name(7, true), true);
    QZ_RememberFontFamily(name(8, false), false);
    for (int32_t i = 0; i < kNames; ++i)
        ASSERT_EQ(i == 7 || (i % 2 == 0 && i != 8), QZ_FontFamilyExists(name(i, false))) << i;
    QZ_SetGlyphMeasurer(previous);
}
