// CQZ_VEditor_S_Document: finding the document editor of a piece of work.
#include "QZ_VEditor_S_Document.h"

#include <ctime>
#include <cwchar>

#include "QZ_DocumentContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_Variable.h"

CQZ_VEditor_S_Document* CQZ_VEditor_S_Document::FromContext(const CQZ_DocumentContext& context)
{
    CQZ_VEditor* editor = CQZ_VEditor::FromContext(context);
    return editor && editor->GetKind() == kDocumentEditor ? static_cast<CQZ_VEditor_S_Document*>(editor) : nullptr;
}

void CQZ_VEditor_S_Document::LoadViewSettings()
{
    struct Row
    {
        const wchar_t* mKey;
        ViewSetting mBit;
    };
    static const Row kRows[] = {
        {L"PageLayout", kPageLayout},
        {L"UseFixedPageWidth", kUseFixedPageWidth},
        {L"ShowHiddenOnScreenText", kShowHiddenOnScreenText},
        {L"HideHiddenOnPrinterText", kHideHiddenOnPrinterText},
        {L"EnableElementPositioning", kEnableElementPositioning},
        {L"EnableMarginCollapsing", kEnableMarginCollapsing},
        {L"ShowGlyphsForPositionedObjects", kShowGlyphsForPositionedObjects},
    };
    mShowFeatureButtons = QZ_GetBoolSetting(L"ShowFeatureButtons");
    mViewSettings = 0;
    for (const Row& row : kRows)
        if (QZ_GetBoolSetting(row.mKey))
            mViewSettings = static_cast<uint8_t>(mViewSettings | row.mBit);
}

void CQZ_VEditor_S_Document::FillVariables(CQZ_VariableTable& variables)
{
    const CQZ_String& path = mURL.GetFilePath();
    const wchar_t* text = path.GetText();
    const wchar_t* name = text;
    for (const wchar_t* p = text; *p; ++p)
        if (*p == L'/' || *p == L'\\')
            name = p + 1;
    const CQZ_String folder(text, static_cast<int32_t>(name - text));
    variables.DefineText(name, L"file-name");
    variables.DefineText(text, L"file");
    variables.DefineText(folder.GetText(), L"path");
    variables.DefineText(mURL.GetText().GetText(), L"url");
    variables.DefineText(mTitle.GetText(), L"title");
    variables.Define(0, L"block-index");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    wchar_t clock[32];
    std::wcsftime(clock, 32, L"%H:%M", &local);
    variables.DefineText(clock, L"time");
    std::wcsftime(clock, 32, L"%Y-%m-%d", &local);
    variables.DefineText(clock, L"date");
    variables.Define(1, L"page-number");
    variables.Define(mPageCount, L"page-count");
}

void CQZ_VEditor_S_Document::RefreshPanes()
{
}
