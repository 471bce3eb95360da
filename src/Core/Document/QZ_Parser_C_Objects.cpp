// CQZ_Parser, the handlers of embedded objects: images, symbols with their saved fallback text, objects, applets, variables and image maps.
#include "QZ_Parser.h"

#include "QZ_Attribute.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element_S_Applet.h"
#include "QZ_Content_S_Element_S_Object.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMap.h"
#include "QZ_ParserInput.h"
#include "QZ_SharedTag.h"

namespace {

constexpr wchar_t kSymbolTextBegin[] = L"<!--begin!drune-->";
constexpr wchar_t kSymbolTextEnd[] = L"--end!drune-->"; // after the "<!" that starts it
constexpr wchar_t kObjectEnd[] = L"</object>";

} // namespace

CQZ_Content* CQZ_Parser::MakeInlineElement(int32_t type)
{
    CQZ_Content* element = QZ_CreateContent(type);
    if (!element) {
        DeleteTag();
        return nullptr;
    }
    element->SetTag(TakeTag());
    element->ImportAttributes(FillMessages());
    element->ApplyTag();
    // A page repeats the tags it holds for elements the program does not know ("<section>",
    // "</details>"), each spelt alike; such an element only writes its tag back.
    if (type == kTypeUnknownTag)
        element->ShareTag(GetSharedTags());
    return element;
}

void CQZ_Parser::StartImg(int32_t)
{
    if (IsDryRun() || AddImplicitCell())
        return;
    EnsureParagraph();
    AddInlineElement(kTypeImage);
}

void CQZ_Parser::StartSymbol(int32_t)
{
    if (IsDryRun() || AddImplicitCell())
        return;
    AddInlineElement(kTypeSymbol);
    SkipMarkedText();
}

// The fallback text written after every saved symbol goes again on reading.
void CQZ_Parser::SkipMarkedText()
{
    moInput->SkipWhite();
    if (!moInput->SkipIfFollows(kSymbolTextBegin))
        return;
    for (int32_t c = moInput->Get(); c != CQZ_ParserInput::kEnd; c = moInput->Get()) {
        if (c == L'<' && moInput->Peek() == L'!') {
            moInput->Get();
            if (moInput->SkipIfFollows(kSymbolTextEnd))
                return;
        }
    }
}

// The body up to the object's end tag is kept verbatim; tags inside it are not parsed.
void CQZ_Parser::StartObject(int32_t)
{
    if (AddImplicitCell())
        return;
    moInput->SkipWhite();
    const CQZ_String body = ReadObjectBody();
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    EnsureParagraph();
    CQZ_Content* object = MakeInlineElement(kTypeObject);
    if (!object)
        return;
    static_cast<CQZ_Content_S_Element_S_Object*>(object)->SetContents(body);
    AddInline(object);
}

CQZ_String CQZ_Parser::ReadObjectBody()
{
    CQZ_String body;
    moInput->ReadUpTo(kObjectEnd, body);
    return body;
}

// Inside an applet only PARAM and the applet's end tag reach a handler.
void CQZ_Parser::StartApplet(int32_t)
{
    if (InContext(kInApplet)) {
        ReportHTMLError();
        WriteMessage(L"Nested applets (<applet> </applet>) are not allowed.\n");
        DeleteTag();
        return;
    }
    if (AddImplicitCell())
        return;
    SetContext(kInApplet, true);
    if (IsDryRun())
        return;
    EnsureParagraph();
    CQZ_Content* applet = MakeInlineElement(kTypeApplet);
    if (applet && AddInline(applet))
        moApplet = static_cast<CQZ_Content_S_Element_S_Applet*>(applet);
}

void CQZ_Parser::EndApplet(int32_t)
{
    if (!InContext(kInApplet)) {
        ReportHTMLError();
        WriteMessage(L"Found unbalanced 'end of applet' - </applet>.\n");
        return;
    }
    SetContext(kInApplet, false);
    moApplet = nullptr;
    moInput->SkipWhite();
}

void CQZ_Parser::StartParam(int32_t)
{
    if (!InContext(kInApplet)) {
        ReportHTMLError();
        WriteMessage(L"Found applet parameter (<param>) outside applet (<applet> </applet>).\n");
        DeleteTag();
        return;
    }
    if (IsDryRun() || !moApplet) {
        DeleteTag();
        return;
    }
    moApplet->AppendParam(TakeTag());
}

// An empty span of class "variable" marks the variable's place; a following blank still counts.
void CQZ_Parser::StartFormatVariable(int32_t)
{
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    auto* span = new CQZ_HTMLTag(L"span");
    span->SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"variable");
    if (const CQZ_HTMLTag* tag = GetTagIfAttributes())
        span->MergeAttributes(*tag);
    DeleteTag();
    EnsureParagraph();
    if (!mParagraphOpen || !moCurrent) {
        delete span;
        return;
    }
    AddPendingSeparator();
    moCurrent->OpenAttribute(CQZ_Attribute::kTypeSpan, CQZ_SharedTag(span), FillMessages());
    moCurrent->CloseAttribute(CQZ_Attribute::kTypeSpan, nullptr);
    mLastChar = L'A';
}

// The map goes to the document at its start; its areas join it until its end tag.
void CQZ_Parser::StartMap(int32_t)
{
    if (InContext(kInMap)) {
        ReportHTMLError();
        WriteMessage(L"Nested map (<map> </map>) are not allowed.\n");
        DeleteTag();
        return;
    }
    SetContext(kInMap, true);
    if (IsDryRun() || !moDocument) {
        DeleteTag();
        return;
    }
    moMap = new CQZ_ImageMap(TakeTag());
    moDocument->AddMap(moMap);
}

void CQZ_Parser::EndMap(int32_t)
{
    if (!InContext(kInMap)) {
        ReportHTMLError();
        WriteMessage(L"Found unbalanced 'end of map' - </map>.\n");
        return;
    }
    SetContext(kInMap, false);
    moMap = nullptr;
    moInput->SkipWhite();
}

void CQZ_Parser::StartArea(int32_t)
{
    if (!InContext(kInMap)) {
        ReportHTMLError();
        WriteMessage(L"Found map area (<area>) outside map (<map> </map>).\n");
        DeleteTag();
        return;
    }
    if (IsDryRun() || !moMap) {
        DeleteTag();
        return;
    }
    moMap->AddArea(TakeTag());
}
