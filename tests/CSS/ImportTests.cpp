// Tests of @import directives: save markers, the URL written under each save, links and rewriting.
#include <gtest/gtest.h>

#include <memory>

#include "QZ_CSSImport.h"
#include "QZ_CSSValue.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_URLMap.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

CQZ_URL MakeURL(const wchar_t* text)
{
    CQZ_URL url;
    url.SetText(text);
    return url;
}

CQZ_String ExportImport(CQZ_CSSImport& import, CQZ_SaveContext* save, const wchar_t* base)
{
    CQZ_TestExportContext context;
    context.SetSaveContext(save);
    if (base)
        context.SetBaseURL(MakeURL(base));
    import.Export(context);
    return context.GetText();
}

} // namespace

TEST(Import, ExportWritesTheSaveMarkersBehindTheDirective)
{
    std::unique_ptr<CQZ_CSSImport> import(CQZ_CSSImport::ConstructFromText(L"base.css"));
    import->SetSaveFile(true);
    import->SetSaveMethod(L"Compute-Relative");
    EXPECT_EQ(CQZ_String(L"@import url(base.css);/*drune save-file *//*drune save-method(compute-relative) */"),
              ExportImport(*import, nullptr, nullptr));
    EXPECT_EQ(CQZ_String(L"@import url(base.css);/*drune save-file *//*drune save-method(compute-relative) */"),
              ExportImport(*import, nullptr, L"file://C:/site/"));
}

TEST(Import, TheSaveMethodDecidesHowTheURLIsWritten)
{
    struct Case
    {
        const wchar_t* url;
        const wchar_t* method;
        int32_t mode;
        const wchar_t* written;
    };
    const Case cases[] = {
        {L"styles/base.css", L"compute-absolute", 0,
         L"@import url(\"file://C:/site/styles/base.css\");/*drune save-method(compute-absolute) */"},
        {L"file://C:/site/styles/base.css", L"compute-relative", 0,
         L"@import url(\"styles/base.css\");/*drune save-method(compute-relative) */"},
        {L"styles/base.css", L"none", 0, L"@import url(\"styles/base.css\");"},
        {L"styles/base.css", L"compute-absolute", CQZ_SaveContext::kModeAsWritten,
         L"@import url(\"styles/base.css\");/*drune save-method(compute-absolute) */"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.written));
        std::unique_ptr<CQZ_CSSImport> import(CQZ_CSSImport::ConstructFromText(c.url));
        import->SetSaveMethod(c.method);
        CQZ_SaveContext save;
        save.SetMode(c.mode);
        EXPECT_EQ(CQZ_String(c.written), ExportImport(*import, &save, L"file://C:/site/"));
    }
}

TEST(Import, ASavedFileIsWrittenAtItsNewPlaceAndRecordedForTheImport)
{
    std::unique_ptr<CQZ_CSSImport> import(CQZ_CSSImport::ConstructFromText(L"http://example.test/base.css"));
    CQZ_URLMap map;
    CQZ_SaveContext save;
    save.SetURLMap(&map);
    CQZ_URL source = MakeURL(L"http://example.test/base.css");
    save.AddNewURL(CQZ_SaveLocation(source, source, MakeURL(L"file://C:/site/css/base.css"), MakeURL(L"css/base.css")),
                   source);
    EXPECT_EQ(CQZ_String(L"@import url(\"css/base.css\");"), ExportImport(*import, &save, L"file://C:/site/"));
    ASSERT_NE(nullptr, save.FindURLData(import.get()));
    EXPECT_EQ(CQZ_String(L"css/base.css"), save.FindURLData(import.get())->GetText());

    import->ResolveURLs(save);
    EXPECT_EQ(CQZ_String(L"css/base.css"), import->GetURL().GetText());
    EXPECT_EQ(CQZ_String(L"file://C:/site/css/base.css"), import->GetResolvedURL(MakeURL(L"file://C:/")).GetText());
}

TEST(Import, MarkersReadFromCommentsSetTheFlags)
{
    CQZ_CSSImport import;
    CQZ_CSSValue saveFile(L"save-file");
    import.ApplyMarker(saveFile);
    EXPECT_TRUE(import.IsSaveFile());
    CQZ_CSSValue saveFileNo(L"save-file");
    saveFileNo.AddArgumentText(L"no");
    import.ApplyMarker(saveFileNo);
    EXPECT_FALSE(import.IsSaveFile());

    CQZ_CSSValue absolute(L"save-method");
    absolute.AddArgumentText(L"compute-absolute");
    import.ApplyMarker(absolute);
    EXPECT_EQ(2, import.GetSaveMethod());
    CQZ_CSSValue other(L"save-files");
    import.ApplyMarker(other);
    EXPECT_EQ(2, import.GetSaveMethod());
    CQZ_CSSValue bare(L"save-method");
    import.ApplyMarker(bare);
    EXPECT_EQ(0, import.GetSaveMethod());
    CQZ_String text(L"unchanged");
    import.GetSaveMethodText(text);
    EXPECT_EQ(CQZ_String(L""), text);
}

TEST(Import, ExportWithMarkersQuotesTheURL)
{
    std::unique_ptr<CQZ_CSSImport> import(CQZ_CSSImport::ConstructFromText(L"base.css"));
    import->SetSaveFile(true);
    import->SetSaveMethod(L"compute-absolute");
    CQZ_Stream stream;
    ASSERT_TRUE(stream.OpenMemory());
    import->ExportWithMarkers(stream);
    stream.Rewind();
    CQZ_String text;
    stream.ReadAll(text);
    EXPECT_EQ(CQZ_String(L"@import url(\"base.css\") ;/*drune save-file *//*drune save-method(compute-absolute) */"),
              text);
}

TEST(Import, EqualityIgnoresFragmentAndQueryButNotTheSaveFlags)
{
    std::unique_ptr<CQZ_CSSImport> a(CQZ_CSSImport::ConstructFromText(L"http://example.test/a.css#one"));
    std::unique_ptr<CQZ_CSSImport> b(CQZ_CSSImport::ConstructFromText(L"http://example.test/a.css?v=2"));
    EXPECT_TRUE(a->Equals(*b));
    b->SetSaveFile(true);
    EXPECT_FALSE(a->Equals(*b));
}

TEST(Import, AnAbsoluteURLResolvesToItselfWhateverTheBase)
{
    std::unique_ptr<CQZ_CSSImport> import(CQZ_CSSImport::ConstructFromText(L"http://example.test/a.css"));
    EXPECT_EQ(CQZ_String(L"http://example.test/a.css"),
              import->GetResolvedURL(MakeURL(L"file://C:/elsewhere/")).GetText());
}

TEST(Import, CopiesKeepTheHandleWhileNewImportsTakeNewOnes)
{
    CQZ_CSSImportArray imports;
    imports.AddImport(CQZ_CSSImport::ConstructFromText(L"a.css"));
    imports.AddImport(CQZ_CSSImport::ConstructFromURL(MakeURL(L"b.css")));
    EXPECT_NE(imports.GetImport(0)->GetHandle(), imports.GetImport(1)->GetHandle());
    CQZ_CSSImportArray copies;
    copies.CopyFrom(imports);
    ASSERT_EQ(2, copies.GetSize());
    EXPECT_NE(imports.GetImport(0), copies.GetImport(0));
    EXPECT_EQ(imports.GetImport(0)->GetHandle(), copies.GetImport(0)->GetHandle());
    EXPECT_EQ(imports.GetImport(1)->GetHandle(), copies.GetImport(1)->GetHandle());
}

TEST(Import, OnlyFilesMarkedSaveFileAreCollectedInAKindFivePass)
{
    std::unique_ptr<CQZ_CSSImport> import(CQZ_CSSImport::ConstructFromText(L"a.css"));
    import->GetResolvedURL(MakeURL(L"http://example.test/"));
    CQZ_SaveContext saveFileOnly;
    saveFileOnly.SetFilter(CQZ_SaveContext::kFilterSaveFileOnly);
    import->CollectResources(saveFileOnly);
    EXPECT_EQ(0, saveFileOnly.GetLinkCount());
    import->SetSaveFile(true);
    import->CollectResources(saveFileOnly);
    ASSERT_EQ(1, saveFileOnly.GetLinkCount());
    EXPECT_EQ(CQZ_String(L"stylesheet"), saveFileOnly.GetLinkAt(0)->GetType());
    EXPECT_EQ(CQZ_String(L"http://example.test/a.css"), saveFileOnly.GetLinkAt(0)->GetURL().GetText());
}
