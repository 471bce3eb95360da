// Tests of the page-flow properties: names and codes in the layout record, page sizes and their HTML attributes, prefix and format.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSPageFlowProperties.h"
#include "QZ_HTMLTag.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SaveContext.h"
#include "QZ_URLMap.h"
#include "QZ_SettingsStore.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// The code the property writes into a layout record's field that held -1 before.
template <typename T, T CQZ_CSSComputedLayout::*Field>
int32_t AppliedCode(CQZ_CSSProperty& property)
{
    // The -1 tells a property that wrote code 0 from one that wrote nothing. The cast lets the
    // same helper serve enum fields and plain int32_t fields.
    CQZ_CSSComputedLayout layout;
    layout.*Field = static_cast<T>(-1);
    property.ApplyToLayout(layout);
    return static_cast<int32_t>(layout.*Field);
}

// Sets a setting for one test and puts the earlier value back.
class CScopedSetting
{
public:
    // The key is kept as a pointer, so its text must outlive this object. The earlier value is
    // copied before the new one is set, so that putting it back does not depend on the pointer the
    // store returned.
    CScopedSetting(const wchar_t* key, const wchar_t* value) : mKey(key)
    {
        const wchar_t* earlier = QZ_GetStringSetting(key);
        mHadEarlier = earlier != nullptr;
        if (earlier)
            mEarlier = earlier;
        QZ_SetStringSetting(key, value);
    }
    // A setting that was absent before is put back as null, not as an empty string; mHadEarlier
    // keeps the two cases apart.
    ~CScopedSetting() { QZ_SetStringSetting(mKey, mHadEarlier ? mEarlier.GetText() : nullptr); }

private:
    const wchar_t* mKey;
    CQZ_String mEarlier;
    bool mHadEarlier = false;
};

} // namespace

// All declarations write into one record, so their order counts. The header declaration fills both
// sides with its last value, b, then header-left replaces only the left side with c. An empty last
// value clears a name: footer-right ends empty although footer had put f there.
TEST(PageFlowPropertyTests, TemplateAndPageNames)
{
    CQZ_CSSComputedLayout layout;
    QZ_TestDecoration(L"header", {L"a", L"b"})->ApplyToLayout(layout);
    QZ_TestDecoration(L"header-left", {L"c"})->ApplyToLayout(layout);
    QZ_TestDecoration(L"footer", {L"f"})->ApplyToLayout(layout);
    QZ_TestDecoration(L"footer-right", {L"g", L""})->ApplyToLayout(layout);
    QZ_TestDecoration(L"next-page", {L"Second"})->ApplyToLayout(layout);
    EXPECT_EQ(CQZ_String(L"c"), layout.mHeaderLeft);
    EXPECT_EQ(CQZ_String(L"b"), layout.mHeaderRight);
    EXPECT_EQ(CQZ_String(L"f"), layout.mFooterLeft);
    EXPECT_TRUE(layout.mFooterRight.IsEmpty());
    EXPECT_EQ(CQZ_String(L"Second"), layout.mPageName);
}

// The empty name adds no frame, so three values give two frames and header sits at index 1. The
// frame property holds a single name and takes the last one.
TEST(PageFlowPropertyTests, FrameNames)
{
    CQZ_CSSComputedLayout layout;
    QZ_TestDecoration(L"frames", {L"text", L"", L"header"})->ApplyToLayout(layout);
    ASSERT_EQ(2, layout.mFrames.GetSize());
    EXPECT_EQ(CQZ_String(L"header"), layout.mFrames.GetItem(1)->GetName());
    QZ_TestDecoration(L"frame", {L"one", L"two"})->ApplyToLayout(layout);
    EXPECT_EQ(CQZ_String(L"two"), layout.mFrame.GetName());
}

TEST(PageFlowPropertyTests, LayoutCodes)
{
    struct Case
    {
        const wchar_t* mName;
        std::initializer_list<const wchar_t*> mValues;
        // Points to an instance of AppliedCode, which lets one table cover record fields of
        // different types.
        int32_t (*mApply)(CQZ_CSSProperty& property);
        int32_t mCode;
    };
    using L = CQZ_CSSComputedLayout;
    // For layout, page-break-before and page-break-inside, an unknown word after a known one does
    // not undo it: row followed by banana still gives 3.
    const Case cases[] = {
        {L"keep", {L"with-next", L"with-nobody"}, &AppliedCode<L::Keep, &L::mKeep>, 0},
        {L"keep", {L"with-next", L"banana"}, &AppliedCode<L::Keep, &L::mKeep>, 0},
        {L"keep", {L"on-same-page"}, &AppliedCode<L::Keep, &L::mKeep>, 3},
        {L"layout", {L"row", L"banana"}, &AppliedCode<int32_t, &L::mLayout>, 3},
        {L"page-break-before", {L"always", L"banana"}, &AppliedCode<L::PageBreak, &L::mPageBreakBefore>, 1},
        {L"page-break-after", {L"right"}, &AppliedCode<L::PageBreak, &L::mPageBreakAfter>, 4},
        {L"page-break-inside", {L"avoid", L"banana"}, &AppliedCode<int32_t, &L::mPageBreakInside>, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        EXPECT_EQ(c.mCode, c.mApply(*QZ_TestDecoration(c.mName, c.mValues)));
    }
    // An unknown word alone counts as no break value, but inherit does not count as none.
    EXPECT_TRUE(QZ_TestDecoration(L"page-break-before", {L"banana"})->IsNoneValue());
    EXPECT_FALSE(QZ_TestDecoration(L"page-break-inside", {L"inherit"})->IsNoneValue());

    CQZ_CSSComputedLayout layout;
    // The 0x80 bit stands for whatever else the field holds. Landscape may only set the lowest
    // bit, giving 0x81, and portrait may only clear it, giving 0x80 again.
    layout.mOrientation = 0x80;
    QZ_TestDecoration(L"orientation", {L"landscape"})->ApplyToLayout(layout);
    EXPECT_EQ(0x81, layout.mOrientation);
    QZ_TestDecoration(L"orientation", {L"portrait"})->ApplyToLayout(layout);
    EXPECT_EQ(0x80, layout.mOrientation);
}

TEST(PageFlowPropertyTests, SizesFromLengthsAndNames)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mWidth;
        const wchar_t* mHeight;
    };
    // One length sets the width and leaves the height empty. Names give both sides in points, and
    // an unknown name after a known one changes nothing: A5 with Quarto stays 420 by 595, while
    // Quarto alone leaves both sides empty.
    const Case cases[] = {
        {{L"8.5in", L"11in"}, L"8.5in", L"11in"},
        {{L"5in"}, L"5in", L""},
        {{L"letter"}, L"612pt", L"792pt"},
        {{L"A5", L"Quarto"}, L"420pt", L"595pt"},
        {{L"Quarto"}, L"", L""},
    };
    for (const Case& c : cases) {
        // Reads the first value without a check, so a row added here needs at least one value.
        SCOPED_TRACE(QZ_TestNarrow(*c.mValues.begin()));
        CQZ_CSSComputedBox box;
        QZ_TestDecoration(L"size", c.mValues)->ApplyToBox(box);
        EXPECT_EQ(CQZ_String(c.mWidth), box.mWidth.GetText());
        EXPECT_EQ(CQZ_String(c.mHeight), box.mHeight.GetText());
    }
}

TEST(PageFlowPropertyTests, DefaultSizeComesFromTheSetting)
{
    {
        // The declaration must be made inside this block, while the setting is in force; the
        // closing brace restores the earlier one before the next case. With no setting, default
        // gives the width of letter, 612pt.
        CScopedSetting setting(kDefaultPageSizeSetting, nullptr);
        auto size = QZ_TestDecoration<CQZ_CSSProperty_S_Size>(L"size", {L"default"});
        EXPECT_EQ(CQZ_String(L"612pt"), size->GetWidth().GetText());
    }
    {
        CScopedSetting setting(kDefaultPageSizeSetting, L"A4");
        auto size = QZ_TestDecoration<CQZ_CSSProperty_S_Size>(L"size", {L"default"});
        EXPECT_EQ(CQZ_String(L"842pt"), size->GetHeight().GetText());
    }
    {
        // A setting that names no known size leaves the width empty and does not fall back to
        // letter.
        CScopedSetting setting(kDefaultPageSizeSetting, L"Foolscap");
        auto size = QZ_TestDecoration<CQZ_CSSProperty_S_Size>(L"size", {L"default"});
        EXPECT_EQ(CQZ_String(), size->GetWidth().GetText());
    }
}

TEST(PageFlowPropertyTests, SizeAttributesOnTableDivAndHR)
{
    struct Case
    {
        const wchar_t* mTag;
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mAttributes; // name=value pairs in the order set
    };
    // Lengths become pixels at 96 to the inch, so 72pt gives 96 and 36pt gives 48. The table takes
    // the width only, the div drops a percentage, and the hr writes its height as size. A relative
    // width such as 2* sets nothing.
    const Case cases[] = {
        {L"table", {L"50%", L"72pt"}, L"width=50%"},
        {L"div", {L"50%", L"72pt"}, L"height=96"},
        {L"div", {L"72pt", L"36pt"}, L"width=96 height=48"},
        {L"hr", {L"50%", L"3px"}, L"width=50% size=3"},
        {L"TABLE", {L"2*"}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mTag));
        CQZ_HTMLTag tag(c.mTag);
        QZ_TestDecoration(L"size", c.mValues)->SetHTMLAttributes(0, tag);
        CQZ_String attributes;
        // Joining the attributes by index makes the comparison cover their order and any extra
        // attribute as well as the values.
        for (int32_t i = 0; i < tag.GetAttributeCount(); ++i) {
            CQZ_String name;
            const CQZ_String* value = tag.GetAttributeAt(i, name);
            if (i > 0)
                attributes += L" ";
            attributes += name;
            attributes += L"=";
            attributes += *value;
        }
        EXPECT_EQ(CQZ_String(c.mAttributes), attributes);
    }
}

TEST(PageFlowPropertyTests, PrefixTakesTheLastNamedTemplate)
{
    CQZ_CSSComputedBox box;
    // The empty second value is passed over and Bullet stays, unlike footer-right, where an empty
    // last value clears the name.
    QZ_TestDecoration(L"prefix", {L"Bullet", L""})->ApplyToBox(box);
    EXPECT_EQ(CQZ_String(L"Bullet"), box.GetPrefix());
}

TEST(PageFlowPropertyTests, FormatSourceAndSaveMarkers)
{
    CQZ_URL base(L"http://example.org/styles/", false);
    auto format = QZ_TestDecoration<CQZ_CSSProperty_S_Format>(
        L"format", {L"<p>Page <b>1</b></p>", L"save-file", L"save-method(compute-relative)"}, base);
    EXPECT_EQ(base.GetText(), format->GetBaseURL().GetText());
    CQZ_CSSComputedBox box;
    format->ApplyToBox(box);
    EXPECT_EQ(CQZ_String(L"<p>Page <b>1</b></p>"), box.GetFormat());
    EXPECT_EQ(0, format->GetSourceIndex());

    // The fragment is parsed into a private document; a save writes it back and keeps what it
    // wrote as the source.
    CQZ_URLMap map;
    CQZ_SaveContext save;
    // The context is given the map's address, so the map is declared first and is destroyed after
    // it. It is attached before the first address is added.
    save.SetURLMap(&map);
    save.AddNewURL(CQZ_SaveLocation(base, base, CQZ_URL(L"file://C:/site/", false), base), base);
    format->CollectResources(save);
    ASSERT_NE(nullptr, format->GetDocument());
    EXPECT_EQ(1, format->GetDocument()->GetContentCount());
    // The fragment holds no addresses of its own, so collecting from it must add no links.
    EXPECT_EQ(0, save.GetLinkCount());

    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kSaving, true);
    context.SetSaveContext(&save);
    format->ExportValues(context, false, -1, -1);
    // The angle brackets are written as four-digit escapes. A hex digit right after one would be
    // read as part of it, so the b of the opening tag and the 1 are escaped too, while p and the b
    // after the slash stay plain.
    EXPECT_EQ(CQZ_String(L"\"\\003cp\\003ePage \\003c\\0062\\003e\\0031\\003c/b\\003e\\003c/p\\003e\" /*drune save-file */ "
                         L"/*drune save-method(compute-relative) */"),
              context.GetText());
    EXPECT_EQ(0, format->ResolveURLs(save));
    EXPECT_EQ(CQZ_String(L"<p>Page <b>1</b></p>"), format->GetSourceText());

    // The clone keeps the source text but not the base address.
    std::unique_ptr<CQZ_CSSProperty_S_Format> copy(static_cast<CQZ_CSSProperty_S_Format*>(format->Clone()));
    EXPECT_TRUE(copy->GetBaseURL().GetText().IsEmpty());
    EXPECT_EQ(CQZ_String(L"<p>Page <b>1</b></p>"), copy->GetSourceText());
}
