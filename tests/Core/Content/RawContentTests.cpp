// Tests of CQZ_RawContent: its export on lines of its own, and copies that keep tag and text.
#include <gtest/gtest.h>

#include <memory>

#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_RawContent.h"
#include "TestExport.h"

namespace {

CQZ_String Exported(CQZ_RawContent& raw, CQZ_TestExportContext& context)
{
    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    raw.Export(context);
    return context.GetText();
}

CQZ_RawContent* MakeScript(const wchar_t* text)
{
    auto* tag = new CQZ_HTMLTag(L"script");
    tag->SetAttributeText(L"language", L"JavaScript");
    auto* raw = new CQZ_RawContent(tag);
    raw->SetText(text);
    return raw;
}

} // namespace

TEST(RawContent, ExportWritesTheTextOnItsOwnLinesAndLeavesTheLineStarted)
{
    std::unique_ptr<CQZ_RawContent> raw(MakeScript(L"if (a < b) x = \"&amp;\";"));
    CQZ_TestExportContext context;
    EXPECT_EQ(CQZ_String(L"<script language=JavaScript>\nif (a < b) x = \"&amp;\";\n</script>"), Exported(*raw, context));
    EXPECT_TRUE(context.HasFlag(CQZ_ExportContext::kLineStarted));
}

TEST(RawContent, ACloneKeepsTheTextAndOwnsACopyOfTheTag)
{
    std::unique_ptr<CQZ_RawContent> raw(MakeScript(L"var a;"));
    std::unique_ptr<CQZ_RawContent> copy(raw->Clone());
    ASSERT_NE(nullptr, copy->GetTag());
    EXPECT_NE(raw->GetTag(), copy->GetTag());
    raw.reset();
    CQZ_TestExportContext context;
    EXPECT_EQ(CQZ_String(L"<script language=JavaScript>\nvar a;\n</script>"), Exported(*copy, context));
}

TEST(RawContent, WithoutATagOnlyTheTextIsWritten)
{
    CQZ_RawContent raw(nullptr);
    raw.SetText(L"text");
    std::unique_ptr<CQZ_RawContent> copy(raw.Clone());
    CQZ_TestExportContext context;
    EXPECT_EQ(CQZ_String(L"\ntext\n"), Exported(*copy, context));
}
