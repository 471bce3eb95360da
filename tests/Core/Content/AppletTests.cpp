// Tests of the applet's class addresses, params, links and saved codebase, and of the object's raw contents.
#include <gtest/gtest.h>

#include <memory>

#include "ElementTestSupport.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Element_S_Applet.h"
#include "QZ_Content_S_Element_S_Object.h"
#include "QZ_DocumentContext.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "TestSupport.h"

namespace {

using Attributes = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// Checks how an applet element turns its code, codebase and class list into addresses, and how it
// writes itself and its params back as markup. The fixture tests build an applet through Make,
// then call it directly, send it a notification or run it through an exporter, and compare the
// resulting text. Relative addresses resolve against the base URL the constructor gives mContext,
// so a changed base changes the expected addresses. The object test at the end stands apart and
// needs no base, since it compares contents kept as raw text.
class AppletTest : public ::testing::Test
{
protected:
    AppletTest() { mContext.SetBaseURL(CQZ_URL(L"file://C:/site/", false)); }

    // The fixture keeps ownership, and a second call deletes the applet made before it, so a
    // pointer from an earlier call must not be used afterwards.
    CQZ_Content_S_Element_S_Applet* Make(Attributes attributes)
    {
        mApplet.reset(QZ_TestElement<CQZ_Content_S_Element_S_Applet>(36, attributes));
        return mApplet.get();
    }

    CQZ_DocumentContext mContext;
    // Members are destroyed in reverse order, so mContext, whose address is handed to this object,
    // outlives it.
    CQZ_SaveContext mSave;
    std::unique_ptr<CQZ_Content_S_Element_S_Applet> mApplet;
};

TEST_F(AppletTest, CodeResolvesBelowTheCodebaseAsAClassFile)
{
    // The first two cases show that a codebase is taken as a folder with or without its closing
    // slash. An extension is added to a bare name alone: Clock becomes Clock.class, while b.class
    // and Tick.jar stay as they are. An absolute codebase replaces the document's base. The last
    // case leaves the code attribute out.
    struct Case
    {
        Attributes attributes;
        const wchar_t* code;
        const wchar_t* resolved;
    } cases[] = {
        {{{L"code", L"Clock"}, {L"codebase", L"classes/"}}, L"Clock.class", L"file://C:/site/classes/Clock.class"},
        {{{L"code", L"Clock"}, {L"codebase", L"classes"}}, L"Clock.class", L"file://C:/site/classes/Clock.class"},
        {{{L"code", L"a/b.class"}}, L"a/b.class", L"file://C:/site/a/b.class"},
        {{{L"code", L"Tick.jar"}, {L"codebase", L"http://example.test/java/"}}, L"Tick.jar",
         L"http://example.test/java/Tick.jar"},
        {{{L"codebase", L"classes/"}}, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.resolved));
        CQZ_URL resolved, code;
        // Both results come back through the arguments: first the full address, then the class
        // file name as completed but not yet joined to the codebase.
        Make(c.attributes)->ResolveCodeURL(mContext, resolved, code);
        EXPECT_EQ(code.GetText(), CQZ_String(c.code));
        EXPECT_EQ(resolved.GetText(), CQZ_String(c.resolved));
    }
}

TEST_F(AppletTest, SaveRecordsTheCodeAndEveryClassAsJavaClassLinks)
{
    // The class list is split at semicolons and gets the same treatment as code: Hand gains
    // .class, and util/Dial.class keeps its subfolder below the codebase.
    Make({{L"code", L"Clock"}, {L"codebase", L"classes/"}, {L"classes", L"Hand;util/Dial.class"}});
    // The notification carries the save context and no document context of its own, so the base
    // for the links is reached through here.
    mSave.SetDocumentContext(&mContext);
    CQZ_ContentNotification notification(CQZ_ContentNotification::kCollectResources);
    notification.SetSaveContext(&mSave);
    mApplet->NotifySelf(notification);
    const wchar_t* expected[] = {L"file://C:/site/classes/Clock.class", L"file://C:/site/classes/Hand.class",
                                 L"file://C:/site/classes/util/Dial.class"};
    // Stops the test on a wrong count, since the loop below would otherwise index past the last
    // link.
    ASSERT_EQ(mSave.GetLinkCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mSave.GetLinkAt(i)->GetURL().GetText(), CQZ_String(expected[i]));
        EXPECT_EQ(mSave.GetLinkAt(i)->GetType(), CQZ_String(L"java-class"));
    }

    // A fresh context starts with no links, so the count below is not mixed up with the three
    // already in mSave.
    CQZ_SaveContext asWritten;
    asWritten.SetDocumentContext(&mContext);
    asWritten.SetMode(CQZ_SaveContext::kModeAsWritten);
    mApplet->CollectResources(asWritten);
    EXPECT_EQ(asWritten.GetLinkCount(), 0) << "mode 5 without save-file";
}

TEST_F(AppletTest, ExportWritesParamsAndDropsTheInternalAttributes)
{
    // Two attributes are for internal use and must not reach the output. The upper-case spelling
    // of one shows that dropping them does not depend on case.
    Make({{L"code", L"Clock"}, {L"absolute-code", L"file://C:/x/Clock.class"}, {L"CACHE-FILE", L"c.tmp"}, {L"width", L"90"}});
    for (const wchar_t* name : {L"x", L"y", L"z"}) {
        auto* param = new CQZ_HTMLTag(L"param");
        param->SetAttributeText(L"name", name);
        param->SetAttributeText(L"value", name);
        // The applet takes over the param, which is why nothing here deletes it.
        mApplet->AppendParam(param);
    }
    CQZ_ElementExport exporter;
    const CQZ_String expected(L"<applet code=Clock width=90>\n<param name=x value=x>\n<param name=y value=y>\n"
                              L"<param name=z value=z>\n</applet>");
    // The exporter is used again for the copy, so its text has to start afresh with each call for
    // both comparisons to hold.
    EXPECT_EQ(exporter(*mApplet), expected);
    std::unique_ptr<CQZ_Content> copy(mApplet->Clone());
    EXPECT_EQ(exporter(*copy), expected) << "the copy has params of its own";

    CQZ_StringList names;
    mApplet->ListParamNames(names);
    ASSERT_EQ(names.GetSize(), 3);
    // Names are listed from the last param appended to the first: x, y, z come back as z, y, x.
    EXPECT_EQ(names.GetText(0), CQZ_String(L"z"));
    EXPECT_EQ(names.GetText(2), CQZ_String(L"x"));
    // The lookup ignores case, so Y finds the param named y, and a name that no param has gives
    // null rather than an empty text.
    EXPECT_EQ(CQZ_String(mApplet->GetParamValue(L"Y")), CQZ_String(L"y"));
    EXPECT_EQ(mApplet->GetParamValue(L"w"), nullptr);
    mApplet->RemoveAllParams();
    EXPECT_EQ(mApplet->GetParamCount(), 0);
}

// Attributes are separated by one blank and nothing follows the last, wherever the applet drops one.
TEST_F(AppletTest, DroppedAttributesLeaveNoBlanks)
{
    // The dropped attributes stand last, then on both sides of a kept one, then alone. In the last
    // case not even the blank after the tag name may remain.
    struct Case
    {
        Attributes attributes;
        const wchar_t* expected;
    } cases[] = {
        {{{L"code", L"Clock"}, {L"absolute-code", L"file://C:/x/Clock.class"}, {L"cache-file", L"c.tmp"}},
         L"<APPLET code=Clock>\n<PARAM name=x value=1>\n<PARAM name=y value=2>\n</APPLET>"},
        {{{L"absolute-code", L"file://C:/x/Clock.class"}, {L"code", L"Clock"}, {L"cache-file", L"c.tmp"}, {L"width", L"90"}},
         L"<APPLET code=Clock width=90>\n<PARAM name=x value=1>\n<PARAM name=y value=2>\n</APPLET>"},
        {{{L"absolute-code", L"file://C:/x/Clock.class"}, {L"cache-file", L"c.tmp"}},
         L"<APPLET>\n<PARAM name=x value=1>\n<PARAM name=y value=2>\n</APPLET>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.expected));
        Make(c.attributes);
        for (const auto& pair : {std::make_pair(L"x", L"1"), std::make_pair(L"y", L"2")}) {
            auto* param = new CQZ_HTMLTag(L"param");
            param->SetAttributeText(L"name", pair.first);
            param->SetAttributeText(L"value", pair.second);
            mApplet->AppendParam(param);
        }
        CQZ_ElementExport exporter;
        // Upper case applies to tag names alone: the param tags made in lower case come out as
        // PARAM, while their attribute names stay as written.
        exporter.mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, true);
        EXPECT_EQ(exporter(*mApplet), CQZ_String(c.expected));
    }
}

TEST_F(AppletTest, SaveThatMovesTheClassWritesTheNewFolderEscaped)
{
    // The new codebase is the written address without its file name: C:/out/java/Clock.class gives
    // C:/out/java, with no closing slash. A quote in the folder has to become an entity, or it
    // would end the attribute value early.
    struct Case
    {
        const wchar_t* written;
        const wchar_t* expected;
    } cases[] = {
        {L"file://C:/out/java/Clock.class", L"<applet code=Clock codebase=\"file://C:/out/java\">\n\n</applet>"},
        {L"file://C:/out/a\"b/Clock.class", L"<applet code=Clock codebase=\"file://C:/out/a&quot;b\">\n\n</applet>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.written));
        // Declared before the save context that is given its address, so it is destroyed after it.
        CQZ_URLMap map;
        CQZ_SaveContext save;
        save.SetURLMap(&map);
        save.SetDocumentContext(&mContext);
        // This has to equal the address that code and codebase resolve to below the fixture's
        // base, because the applet's move is looked up by it.
        const CQZ_URL source(L"file://C:/site/classes/Clock.class", false);
        save.AddNewURL(CQZ_SaveLocation(source, source, CQZ_URL(c.written, false), CQZ_URL()), source);
        Make({{L"code", L"Clock"}, {L"codebase", L"classes/"}});
        CQZ_ElementExport exporter;
        exporter.mContext.SetSaveContext(&save);
        EXPECT_EQ(exporter(*mApplet), CQZ_String(c.expected));

        // The old codebase comes out again here, which also proves that the export above changed
        // the output and not the tag.
        save.SetMode(CQZ_SaveContext::kModeAsWritten);
        EXPECT_EQ(exporter(*mApplet), CQZ_String(L"<applet code=Clock codebase=\"classes/\">\n\n</applet>"));
        save.SetMode(0);
        mApplet->RewriteCodebaseForSave(save);
        // With no save context left, the new folder can come from nowhere but the tag.
        exporter.mContext.SetSaveContext(nullptr);
        EXPECT_EQ(exporter(*mApplet), CQZ_String(c.expected)) << "the tag itself rewritten";
    }
}

TEST_F(AppletTest, FlushForgetsTheCachedClassFile)
{
    // The same address the applet below resolves its code to; with another one the flush would
    // miss the entry.
    const CQZ_URL url(L"file://C:/site/classes/Clock.class", false);
    auto* entry = new CQZ_URLCacheEntry(url);
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    entry->SetStream(stream);
    QZ_GetURLCache()->Add(entry, url);
    Make({{L"code", L"Clock"}, {L"codebase", L"classes/"}});
    CQZ_ContentNotification notification(CQZ_ContentNotification::kFlushCaches);
    // The applet needs the base URL to work out which cache entry is its own.
    notification.SetDocumentContext(&mContext);
    mApplet->NotifySelf(notification);
    EXPECT_EQ(QZ_GetURLCache()->Find(url), nullptr);
}

TEST(ObjectTest, ContentsComeBackByteForByte)
{
    // A bare ampersand, a comment and an unknown entity are pieces that parsing and writing again
    // could alter, so equality shows the text passes through untouched.
    const wchar_t* contents = L"<param name=a value=\"1 & 2\">\n  <embed src=x.swf><!-- kept --></embed>&unknown;";
    std::unique_ptr<CQZ_Content_S_Element_S_Object> object(
        QZ_TestElement<CQZ_Content_S_Element_S_Object>(47, {{L"classid", L"clsid:1"}}));
    object->SetContents(CQZ_String(contents));
    std::unique_ptr<CQZ_Content_S_Element_S_Object> copy(object->Clone());
    CQZ_ElementExport exporter;
    // The line break after the start tag comes from the export and is not part of the contents;
    // none is added before the end tag.
    CQZ_String expected(L"<object classid=\"clsid:1\">\n");
    expected.AppendWide(contents);
    expected.AppendWide(L"</object>");
    EXPECT_EQ(exporter(*object), expected);
    EXPECT_EQ(copy->GetContents(), CQZ_String(contents));
}

} // namespace
