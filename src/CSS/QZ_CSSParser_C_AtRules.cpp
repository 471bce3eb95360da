// CQZ_CSSParser, directives: "@import" with its markers, and the "@frame", "@page" and "@template" definitions.
#include "QZ_CSSParser.h"

#include "QZ_CSSDefinition.h"
#include "QZ_CSSImport.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValue.h"
#include "QZ_Stream.h"

namespace {

const wchar_t kDirectiveInDeclarations[] = L"Found '@%s' directive in local style declaration.\n";
const wchar_t kInvalidDirective[] = L"Found invalid directive '@%s'.\n";
const wchar_t kMissingImportURL[] = L"URL specifier - e.g. 'url(foo)' - is missing for '@import' directive.\n";
const wchar_t kInvalidImportURL[] = L"Invalid URL specifier (%s) for '@import' directive.\n";
const wchar_t kImportWithoutSemicolon[] = L"An '@import' does not end with a ';'.\n";
const wchar_t kEmptyFrame[] = L"Found empty '@frame' definition.\n";
const wchar_t kEmptyPage[] = L"Found empty '@page' definition.\n";
const wchar_t kEmptyTemplate[] = L"Found empty '@template' definition.\n";
const wchar_t kURLFunction[] = L"url";
const wchar_t kFrameDefaultName[] = L"body";
const wchar_t kPageDefaultName[] = L"page";
// Every character that ends a directive's name, and the escape character.
constexpr CQZ_Stream::CStops kDirectiveNameRunStops("\t\n\r \\");

} // namespace

void CQZ_CSSParser::ReadDirective()
{
    Next();
    mDirectiveName.Truncate(0);
    for (;;) {
        mInput->ReadRun(&mDirectiveName, kDirectiveNameRunStops);
        const int32_t c = Peek();
        if (c == CQZ_Stream::kEnd || CQZ_Stream::IsWhite(c) || !AppendEscaped(mDirectiveName))
            break;
    }
    if (mMode & kDeclarationsOnly) {
        ReportName(kDirectiveInDeclarations, mDirectiveName);
        return;
    }
    if (mDirectiveName.EqualNoCase(L"import"))
        ReadImport();
    else if (mDirectiveName.EqualNoCase(L"frame"))
        ReadDefinition(new CQZ_CSSDefinition_S_Frame, kFrameDefaultName, kEmptyFrame);
    else if (mDirectiveName.EqualNoCase(L"page"))
        ReadDefinition(new CQZ_CSSDefinition_S_Page, kPageDefaultName, kEmptyPage);
    else if (mDirectiveName.EqualNoCase(L"template"))
        ReadDefinition(new CQZ_CSSDefinition_S_Template, L"", kEmptyTemplate);
    else {
        ReportName(kInvalidDirective, mDirectiveName, true);
        SkipToSemicolon();
    }
}

void CQZ_CSSParser::ReadImport()
{
    SkipComments(false);
    CQZ_CSSValue* value = ReadValue();
    if (!value->HasArguments() && value->GetText().IsEmpty()) {
        delete value;
        SkipToSemicolon();
        Report(kMissingImportURL, nullptr, true);
        return;
    }
    if (!value->IsFunction(kURLFunction)) {
        SkipToSemicolon();
        ReportName(kInvalidImportURL, value->GetText(), true);
        delete value;
        return;
    }
    CQZ_CSSImport* import = CQZ_CSSImport::ConstructFromText(value->GetArgumentText(0));
    delete value;
    bool markers = HasOption(kValueMarkers);
    if (markers)
        ReadImportMarkers(*import);
    else
        SkipComments(false);
    if (Peek() == L';')
        Next();
    else
        Report(kImportWithoutSemicolon);
    if (markers)
        ReadImportMarkers(*import);
    if (mTargetSheet)
        mTargetSheet->AddImport(import);
    else
        delete import;
}

void CQZ_CSSParser::ReadImportMarkers(CQZ_CSSImport& import)
{
    for (;;) {
        SkipComments(true);
        if (Peek() != L'/')
            return;
        CQZ_CSSValue* marker = ReadValue();
        import.ApplyMarker(*marker);
        delete marker;
        if (Peek() == L',')
            Next();
    }
}

void CQZ_CSSParser::ReadDefinition(CQZ_CSSDefinition* definition, const wchar_t* defaultName,
                                   const wchar_t* emptyMessage)
{
    SkipComments(false);
    if (!AtEnd()) {
        ReadDefinitionName(defaultName);
        SkipComments(false);
    }
    if (AtEnd()) {
        delete definition;
        SkipToSemicolon();
        Report(emptyMessage, nullptr, true);
        return;
    }
    definition->SetName(mDefinitionName.GetText());
    delete mPendingDefinition;
    mPendingDefinition = definition;
    if (Peek() == L'{') {
        Next();
        ReadDeclarationList();
    }
    if (mTargetSheet)
        mTargetSheet->GetDefinitions().Add(mPendingDefinition);
    else
        delete mPendingDefinition;
    mPendingDefinition = nullptr;
    SkipComments(false);
    if (Peek() == L';')
        Next();
}

// A double-quoted name up to its closing quote, or a bare one up to white space, "{", ";" or the end.
void CQZ_CSSParser::ReadDefinitionName(const wchar_t* defaultName)
{
    mDefinitionName = defaultName;
    int32_t c = Peek();
    if (c == L'{')
        return;
    mDefinitionName.Truncate(0);
    if (c == L'"') {
        Next();
        for (c = Peek(); c != CQZ_Stream::kEnd && c != L'"'; c = Peek())
            if (!AppendEscaped(mDefinitionName))
                return;
        Next();
        return;
    }
    for (; c != CQZ_Stream::kEnd && !CQZ_Stream::IsWhite(c) && c != L'{' && c != L';'; c = Peek())
        if (!AppendEscaped(mDefinitionName))
            return;
}
