// Tests of fonts and font tables on real GDI with the pinned Liberation fonts, and through the fixed glyph source.
#include <gtest/gtest.h>

#include "QP_Windows.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "QP_APIShim.h"
#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext.h"
#include "QZ_VGlyphMeasurer.h"
#include "TestFixedGlyphs.h"
#include "TestSupport.h"

namespace {

// The system's answers, counted by character.
class CQZ_CountingGlyphs : public CQZ_VGlyphMeasurer
{
public:
    bool MeasureFont(const CQZ_VFont& font, float scale, CQZ_VGlyphFontMetrics& metrics) override
    {
        return QZ_GetGDIGlyphMeasurer().MeasureFont(font, scale, metrics);
    }
    bool MeasureWidths(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, CQZ_VGlyphWidths& widths) override
    {
        ++mWidths[code];
        return QZ_GetGDIGlyphMeasurer().MeasureWidths(dc, font, scale, code, widths);
    }
    bool MeasureAdvance(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, int32_t& advance) override
    {
        ++mAdvances[code];
        return QZ_GetGDIGlyphMeasurer().MeasureAdvance(dc, font, scale, code, advance);
    }
    bool FamilyExists(const wchar_t* family) override { return QZ_GetGDIGlyphMeasurer().FamilyExists(family); }

    std::map<int32_t, int32_t> mWidths;
    std::map<int32_t, int32_t> mAdvances;
};

class CQZ_GlyphSourceInPlace
{
public:
    explicit CQZ_GlyphSourceInPlace(CQZ_VGlyphMeasurer* source) : mPrevious(QZ_SetGlyphMeasurer(source)) {}
    ~CQZ_GlyphSourceInPlace() { QZ_SetGlyphMeasurer(mPrevious); }
    CQZ_GlyphSourceInPlace(const CQZ_GlyphSourceInPlace&) = delete;
    CQZ_GlyphSourceInPlace& operator=(const CQZ_GlyphSourceInPlace&) = delete;

private:
    CQZ_VGlyphMeasurer* mPrevious;
};

LOGFONTW RealizedLogFont(CQZ_VFont& font)
{
    font.Realize();
    LOGFONTW description = {};
    QP_GetFontObject(font.GetHandle(), &description);
    return description;
}

CQZ_VCharMetrics Measure(CQZ_VFont& font, int32_t code, CQZ_VFrameContext& context)
{
    CQZ_VCharMetrics record;
    font.GetCharMetrics(code, record, context);
    return record;
}

} // namespace

// Tests of real measures depend on these replacements; a prefix without them was not set up.
TEST(PinnedFonts, TheWinePrefixReplacesTheThreeFacesWithLiberation)
{
    const wchar_t* const pins[][2] = {
        {L"Times New Roman", L"Liberation Serif"}, {L"Arial", L"Liberation Sans"}, {L"Courier New", L"Liberation Mono"}};
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, QP_RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Wine\\Fonts\\Replacements", 0, KEY_READ, &key))
        << "the Wine prefix has no font replacements: run scripts/setup";
    for (const auto& pin : pins) {
        wchar_t value[64] = {};
        DWORD size = sizeof value - sizeof value[0];
        DWORD type = 0;
        LONG result = QP_RegQueryValueEx(key, pin[0], nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        EXPECT_TRUE(result == ERROR_SUCCESS && type == REG_SZ && CQZ_String(value) == CQZ_String(pin[1]))
            << QZ_TestNarrow(pin[0]) << " is not replaced by " << QZ_TestNarrow(pin[1]) << ": run scripts/setup";
    }
    RegCloseKey(key);
}

TEST(FontTable, RequestsDifferingInLetterCaseShareOneFont)
{
    CQZ_VFontTable& table = QZ_GetFontTable(false);
    CQZ_VFont* arial = table.FindOrCreate(L"Arial", 12, false, false);
    int32_t count = table.GetCount();
    EXPECT_EQ(arial, table.FindOrCreate(L"ARIAL", 12, false, false));
    CQZ_VFontDescription description;
    description.mFaceName = L"arial";
    EXPECT_EQ(arial, table.FindOrCreate(description));
    EXPECT_EQ(arial, table.FindOrCreate(CQZ_VFont(L"Arial", 12, false, false)));
    EXPECT_EQ(count, table.GetCount());
    EXPECT_NE(arial, table.FindOrCreate(L"Arial", 12, true, false));
    EXPECT_NE(arial, table.FindOrCreate(L"Arial", 12.5f, false, false));
}

// Descriptions are remembered by their face text's address: every request here makes its face anew, so freed
// texts come back at the addresses of others, and each answer must still be the table's own search's.
TEST(FontTable, RememberedDescriptionsAnswerAsTheSearchDoes)
{
    CQZ_VFontTable table(false);
    const wchar_t* const faces[] = {L"Arial", L"ARIAL", L"Courier New", L"Times New Roman", L"courier new", L"Arimo"};
    const float sizes[] = {12.0f, 12.5f, 18.0f};
    std::mt19937 random(56);
    for (int i = 0; i < 3000; ++i) {
        CQZ_VFontDescription description;
        description.mFaceName = CQZ_String(faces[random() % 6]);
        description.mSize = sizes[random() % 3];
        description.mWeight = random() % 2 ? CQZ_VFontDescription::kBoldWeight : CQZ_VFontDescription::kNormalWeight;
        description.mItalic = static_cast<uint8_t>(random() % 4);
        SCOPED_TRACE(i);
        CQZ_VFont* found = table.FindOrCreate(description);
        ASSERT_EQ(table.FindOrCreate(CQZ_VFont(description)), found);
        EXPECT_TRUE(found->IsEqual(description));
    }
    EXPECT_EQ(4 * 3 * 2 * 2, table.GetCount()) << "four faces apart from letter case, three sizes, two weights, italic or not";
}

// Every document's threads share the tables: requests made at once, each thread in its own order,
// must still find one font for each description and never append a second.
TEST(FontTable, ThreadsAskingAtOnceFindOneFontForEachRequest)
{
    CQZ_VFontTable table(false);
    constexpr int kThreads = 8;
    constexpr int kRequests = 300;
    std::vector<std::vector<CQZ_VFont*>> found(kThreads, std::vector<CQZ_VFont*>(kRequests));
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<int> order(kRequests);
            for (int i = 0; i < kRequests; ++i)
                order[i] = i;
            std::shuffle(order.begin(), order.end(), std::mt19937(t));
            ++ready;
            while (ready.load() < kThreads) {
            }
            for (int i : order) {
                CQZ_VFontDescription description;
                description.mFaceName = CQZ_String(i % 2 ? L"Arial" : L"Courier New");
                description.mSize = 6.0f + static_cast<float>(i / 2) * 0.5f;
                found[t][i] = table.FindOrCreate(description);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(kRequests, table.GetCount());
    for (int i = 0; i < kRequests; ++i)
        for (int t = 1; t < kThreads; ++t)
            ASSERT_EQ(found[0][i], found[t][i]) << "request " << i << " on thread " << t;
}

TEST(FontTable, TwelvePointsAreSixteenPixelsOnScreenAndAHundredAndTwentyUnitsForPrinting)
{
    CQZ_VFont* screen = QZ_GetFontTable(false).FindOrCreate(L"Arial", 12, false, false);
    CQZ_VFont* printing = QZ_GetFontTable(true).FindOrCreate(L"Arial", 12, false, false);
    EXPECT_EQ(-16, RealizedLogFont(*screen).lfHeight);
    EXPECT_EQ(-120, RealizedLogFont(*printing).lfHeight);
    EXPECT_EQ(CQZ_VFontTable::kPrintingScale, printing->GetScale());
}

// A generic family stays the key of its font, so that a second request finds it.
TEST(FontTable, AGenericFamilyIsRealisedAsItsFaceAndFoundAgain)
{
    CQZ_VFontTable& table = QZ_GetFontTable(false);
    CQZ_VFont* monospace = table.FindOrCreate(L"monospace", 12, false, false);
    LOGFONTW description = RealizedLogFont(*monospace);
    EXPECT_EQ(CQZ_String(L"Courier New"), CQZ_String(description.lfFaceName));
    EXPECT_EQ(CQZ_String(L"Courier New"), monospace->GetFaceName());
    EXPECT_EQ(CQZ_String(L"monospace"), monospace->GetRequestedFace());
    int32_t count = table.GetCount();
    EXPECT_EQ(monospace, table.FindOrCreate(L"monospace", 12, false, false));
    EXPECT_EQ(count, table.GetCount());
}

TEST(Font, CourierNewAdvancesOnScreenAndPrintingBreakAsTheScreenDoes)
{
    CQZ_VFrameContext screen(nullptr, false);
    screen.CreateDisplayDC();
    CQZ_VFrameContext printing(nullptr, false);
    printing.SetPrinting(true);
    printing.CreateDisplayDC();
    CQZ_VFont* screenFont = screen.GetFontTable().FindOrCreate(L"Courier New", 12, false, false);
    CQZ_VFont* printingFont = printing.GetFontTable().FindOrCreate(L"Courier New", 12, false, false);
    for (int32_t code : {L'a', L' ', L'W'}) {
        SCOPED_TRACE(code);
        CQZ_VCharMetrics onScreen = Measure(*screenFont, code, screen);
        EXPECT_FLOAT_EQ(7.5f, onScreen.mAdvance);
        EXPECT_FLOAT_EQ(7.5f, onScreen.mBreakAdvance);
        CQZ_VCharMetrics printed = Measure(*printingFont, code, printing);
        EXPECT_FLOAT_EQ(7.2f, printed.mAdvance);
        EXPECT_FLOAT_EQ(7.5f, printed.mBreakAdvance);
    }
    EXPECT_EQ(nullptr, screen.GetCurrentFont()) << "the font measured is taken off the stack again";
    screen.DeleteDisplayDC();
    printing.DeleteDisplayDC();
}

// A font is realised and measured on first use by whichever thread comes first; the others must
// wait for it rather than see it half made (no GDI font yet, metrics cleared, a character's code
// before its advance).
TEST(Font, ThreadsUsingAFreshFontAtOnceSeeItWhole)
{
    constexpr int kThreads = 6;
    constexpr int kFonts = 40;
    CQZ_VFont reference(L"Liberation Sans", 11.0f, false, false);
    CQZ_VFrameContext referenceContext(nullptr, false);
    const float height = reference.GetMetrics(referenceContext).mHeight;
    const CQZ_VCharMetrics advanceW = Measure(reference, 'W', referenceContext);
    for (int f = 0; f < kFonts; ++f) {
        CQZ_VFont font(L"Liberation Sans", 11.0f, false, false);
        std::atomic<int> ready{0};
        std::vector<HFONT__*> handles(kThreads);
        std::vector<float> heights(kThreads), advances(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                CQZ_VFrameContext context(nullptr, false);
                ++ready;
                while (ready.load() < kThreads) {
                }
                handles[t] = font.GetHandle();
                heights[t] = font.GetMetrics(context).mHeight;
                advances[t] = Measure(font, 'W', context).mAdvance;
            });
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t) {
            SCOPED_TRACE(testing::Message() << "font " << f << ", thread " << t);
            ASSERT_NE(nullptr, handles[t]);
            ASSERT_EQ(handles[0], handles[t]);
            ASSERT_EQ(height, heights[t]);
            ASSERT_EQ(advanceW.mAdvance, advances[t]);
        }
    }
}

TEST(Font, OnlyCharactersBelow256AreCached)
{
    CQZ_CountingGlyphs counting;
    CQZ_GlyphSourceInPlace source(&counting);
    CQZ_VFrameContext context(nullptr, false);
    context.CreateDisplayDC();
    CQZ_VFont font(L"Courier New", 12, false, false);
    for (int32_t i = 0; i < 2; ++i) {
        Measure(font, 0x20AC, context);
        Measure(font, L'a', context);
    }
    EXPECT_EQ(2, counting.mWidths[0x20AC]);
    EXPECT_EQ(1, counting.mWidths[L'a']);
    context.DeleteDisplayDC();
}

TEST(Font, OnANarrowPlatformCharactersHaveWholeAdvances)
{
    CQZ_CountingGlyphs counting;
    CQZ_GlyphSourceInPlace source(&counting);
    CQZ_TestAPIPath narrow(false);
    CQZ_VFrameContext context(nullptr, false);
    context.CreateDisplayDC();
    CQZ_VFont font(L"Courier New", 12, false, false);
    EXPECT_FLOAT_EQ(7.5f, Measure(font, L'a', context).mAdvance);
    EXPECT_EQ(1, counting.mAdvances[L'a']);
    EXPECT_EQ(0, counting.mWidths[L'a']);
    context.DeleteDisplayDC();
}

TEST(Font, FixedGlyphsReplaceEveryMeasureOfTheSharedFontsAndGiveThemBack)
{
    CQZ_VFrameContext context(nullptr, false);
    context.CreateDisplayDC();
    CQZ_VFont* font = context.GetFontTable().FindOrCreate(L"Courier New", 12, false, false);
    EXPECT_FLOAT_EQ(7.5f, Measure(*font, L'a', context).mAdvance);
    {
        CQZ_TestFixedGlyphs glyphs;
        EXPECT_FLOAT_EQ(6, Measure(*font, L'a', context).mAdvance);
        EXPECT_FLOAT_EQ(3, Measure(*font, L' ', context).mAdvance);
        EXPECT_FLOAT_EQ(3, Measure(*font, 160, context).mBreakAdvance);
        const CQZ_VFontMetrics& metrics = font->GetMetrics(context);
        EXPECT_FLOAT_EQ(12, metrics.mHeight);
        EXPECT_FLOAT_EQ(9, metrics.mAscent);
        EXPECT_FLOAT_EQ(3, metrics.mDescent);
        EXPECT_FLOAT_EQ(0, metrics.mExternalLeading);
        EXPECT_FLOAT_EQ(6, metrics.mAverageCharWidth);
        EXPECT_FLOAT_EQ(9, metrics.mHeight2) << "primed values are divided by the factor once more";
        EXPECT_FLOAT_EQ(9, metrics.mAscent2 + metrics.mDescent2) << "the frames' em size";

        CQZ_VFrameContext printing(nullptr, false);
        printing.SetPrinting(true);
        CQZ_VFont* printingFont = printing.GetFontTable().FindOrCreate(L"Courier New", 12, false, false);
        CQZ_VCharMetrics printed = Measure(*printingFont, L'W', printing);
        EXPECT_FLOAT_EQ(6, printed.mAdvance);
        EXPECT_FLOAT_EQ(6, printed.mBreakAdvance);
    }
    EXPECT_FLOAT_EQ(7.5f, Measure(*font, L'a', context).mAdvance);
    context.DeleteDisplayDC();
}
