// CQZ_Parser, the handlers of the document and head tags, style sheets, scripts, and tags unrecognised or not processed.
#include "QZ_Parser.h"

#include "QZ_CSSParser.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValue.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element_S_Script.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"
#include "QZ_RawContent.h"
#include "QZ_SharedTag.h"
#include "QZ_Stream.h"

namespace {

constexpr wchar_t kCommentOpener[] = L"!--"; // after the "<"
constexpr wchar_t kCommentCloser[] = L"->";  // after the first "-"
constexpr wchar_t kStyleEnd[] = L"/style>";  // after the "<"
constexpr wchar_t kScriptEnd[] = L"</script>";
// The META that marks the documents this program wrote.
constexpr wchar_t kFileTypeMeta[] = L"filetype";
constexpr wchar_t kOwnFileType[] = L"drune";

// One line end (CR LF, LF or CR) at the start and one at the end.
CQZ_String WithoutOuterLineEnds(const CQZ_String& text)
{
    int32_t first = 0;
    int32_t end = text.GetLength();
    if (first < end && text[first] == L'\r')
        ++first;
    if (first < end && text[first] == L'\n')
        ++first;
    if (end > first && text[end - 1] == L'\n')
        --end;
    if (end > first && text[end - 1] == L'\r')
        --end;
    return text.Mid(first, end - first);
}

} // namespace

// A format has no head: its document tags are refused and dropped.
bool CQZ_Parser::RefuseInFormat()
{
    if (!moFormat)
        return false;
    ReportNotInFormat();
    DeleteTag();
    return true;
}

void CQZ_Parser::StartHead(int32_t)
{
    if (RefuseInFormat())
        return;
    DeleteTag();
    SetContext(kInHead, true);
}

// A head holding the META filetype "drune" is of a document this program wrote: its presentational
// attributes are left to the style it writes itself.
void CQZ_Parser::EndHead(int32_t)
{
    if (RefuseInFormat())
        return;
    SetContext(kInHead, false);
    if (!moDocument)
        return;
    const CQZ_HTMLTag* meta = moDocument->GetHead()->FindMeta(kFileTypeMeta);
    const wchar_t* fileType = meta ? meta->GetAttributeText(L"content") : nullptr;
    if (fileType && CQZ_String(fileType).EqualNoCase(kOwnFileType)) {
        SetOption(kForeignDocument, false);
        SetOption(kForeignDocument2, false);
    }
}

// The document takes the tag; its presentational attributes become the html style.
void CQZ_Parser::StartHtml(int32_t)
{
    if (IsDryRun() || !moDocument) {
        DeleteTag();
        return;
    }
    moDocument->SetHTMLTag(TakeTag());
    moDocument->ImportHTMLAttributes(FillMessages());
}

void CQZ_Parser::EndHtml(int32_t)
{
    CloseParagraph(true);
}

// The document takes the tag; a foreign document's presentational attributes become style, an own
// document's colour attributes go (its export writes them from the style).
void CQZ_Parser::StartBody(int32_t)
{
    if (RefuseInFormat())
        return;
    SetContext(kInHead, false);
    if (IsDryRun() || !moDocument) {
        DeleteTag();
        return;
    }
    if (moDocument->HasBodyTag()) {
        CQZ_HTMLTag* later = TakeTag();
        moDocument->ImportLaterBodyTag(*later, FillMessages());
        delete later;
        return;
    }
    moDocument->SetBodyTag(TakeTag());
    moDocument->ImportBodyAttributes(FillMessages());
}

void CQZ_Parser::EndBody(int32_t)
{
    CloseParagraph(true);
    if (moFormat)
        ReportNotInFormat();
}

// Text up to the end tag goes to the title, its white space collapsed.
void CQZ_Parser::StartTitle(int32_t)
{
    if (RefuseInFormat())
        return;
    mTitle.Empty();
    SetContext(kInTitle, true);
    moInput->SkipWhite();
}

void CQZ_Parser::EndTitle(int32_t)
{
    if (RefuseInFormat())
        return;
    if (moDocument && !IsDryRun())
        moDocument->SetTitle(mTitle);
    SetContext(kInTitle, false);
    moInput->SkipWhite();
}

// Later relative URLs resolve against the base; an href naming a page stands for its folder.
void CQZ_Parser::StartBase(int32_t)
{
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    if (RefuseInFormat())
        return;
    const CQZ_HTMLTag* tag = GetTagIfAttributes();
    const wchar_t* href = tag ? tag->GetAttributeText(L"href") : nullptr;
    if (href && *href) {
        CQZ_URL base;
        base.SetText(href);
        if (!base.IsEmpty()) {
            if (!base.IsFolder() && base.GetLastSegment())
                base.RemoveLastSegment();
            base.SetTrailingSlash(true);
            SetBaseURL(base);
        }
    }
    FileHeadTag();
}

// ISINDEX, LINK, META and NEXTID.
void CQZ_Parser::AddHeadTag(int32_t)
{
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    if (RefuseInFormat())
        return;
    FileHeadTag();
}

// A format may hold BASEFONT: its head, if any, takes it.
void CQZ_Parser::StartBasefont(int32_t)
{
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    FileHeadTag();
}

// The body is parsed as a style sheet of the document, its messages numbered by the page's lines.
void CQZ_Parser::StartStyle(int32_t)
{
    if (RefuseInFormat())
        return;
    CQZ_HTMLTag* tag = TakeTag();
    moInput->SkipWhite();
    const int32_t firstLine = moInput->GetLine();
    const CQZ_String text = ReadStyleBody();
    if (IsDryRun() || !moDocument) {
        delete tag;
        return;
    }
    AddStyleSheet(text, firstLine, tag);
}

// A body wrapped in an HTML comment loses the opener, the closer and the white space after each;
// until the closer is met a "-" is text, so the closer after a "text-indent" goes too.
CQZ_String CQZ_Parser::ReadStyleBody()
{
    CQZ_String body;
    bool commentOpen = false;
    for (int32_t c = moInput->Get(); c != CQZ_ParserInput::kEnd; c = moInput->Get()) {
        if (c == L'<' && moInput->SkipIfFollows(kCommentOpener)) {
            moInput->SkipWhite();
            commentOpen = true;
        } else if (c == L'<' && moInput->SkipIfFollows(kStyleEnd)) {
            break;
        } else if (c == L'-' && commentOpen && moInput->SkipIfFollows(kCommentCloser)) {
            moInput->SkipWhite();
            commentOpen = false;
        } else {
            body.AppendChar(static_cast<wchar_t>(c));
        }
    }
    return body;
}

void CQZ_Parser::AddStyleSheet(const CQZ_String& text, int32_t firstLine, CQZ_HTMLTag* tag)
{
    auto* sheet = new CQZ_CSSStyleSheet;
    sheet->SetURL(GetBaseURL());
    if (!text.IsEmpty()) {
        CQZ_ParserMessages messages = FillMessages();
        messages.mLine = firstLine;
        CQZ_CSSParser parser;
        // The sheet's H1 to H6 rules name what the parse makes of the headings.
        parser.SetOption(CQZ_CSSParser::kHeadingConversion, HasOption(kConvertHeadings));
        parser.SetContext(messages);
        parser.SetBaseURL(GetBaseURL());
        CQZ_Stream stream;
        stream.OpenText(text);
        parser.ParseStyleSheet(stream, sheet);
    }
    sheet->SetStyleElement(tag);
    moDocument->AddStyleSheet(sheet);
}

void CQZ_Parser::EndStyle(int32_t)
{
    ReportHTMLError();
    WriteMessage(L"Found unbalanced 'end of style sheet' - </style>.\n");
    DeleteTag();
}

// A script of the head is kept apart as raw content; elsewhere it is an element where it stands.
// The body is read in a dry run too, so that its text is never taken for mark-up.
void CQZ_Parser::StartScript(int32_t)
{
    CQZ_String body = ReadScriptBody();
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    if (InContext(kInHead)) {
        if (!moDocument) {
            DeleteTag();
            return;
        }
        // The head writes its scripts on lines of their own: those line ends go again here.
        auto* script = new CQZ_RawContent(TakeTag());
        script->SetText(WithoutOuterLineEnds(body));
        moDocument->AddScript(script);
        return;
    }
    CQZ_Content* element = nullptr;
    if (mParagraphOpen) {
        element = MakeInlineElement(kTypeScript);
        if (element) {
            static_cast<CQZ_Content_S_Element_S_Script*>(element)->SetScriptText(body);
            AddInline(element);
        }
        return;
    }
    EnsureChapter();
    if (!moCurrent) {
        DeleteTag();
        return;
    }
    CQZ_ParserMessages& messages = FillMessages();
    element = moCurrent->AppendNewChild(kTypeScript, CQZ_SharedTag(TakeTag()), messages);
    if (!element)
        return;
    if (element->GetType() == kTypeScript)
        static_cast<CQZ_Content_S_Element_S_Script*>(element)->SetScriptText(body);
    moCurrent->CloseLastChild(messages);
    // A block script is written on lines of its own, as any block: the line end after it is no
    // text, or a preformatted block would gain an empty line at every save.
    moInput->SkipWhite();
}

CQZ_String CQZ_Parser::ReadScriptBody()
{
    CQZ_String body;
    moInput->ReadUpTo(kScriptEnd, body);
    return body;
}

void CQZ_Parser::EndScript(int32_t)
{
    ReportHTMLError();
    WriteMessage(L"Found unbalanced 'end of script' - </script>.\n");
    ReportSkippedTag();
    DeleteTag();
}

void CQZ_Parser::FileHeadTag()
{
    if (moDocument)
        moDocument->AddHeadItem(TakeTag());
    else
        DeleteTag();
}

// The tag survives as an element, so that it is written back; in the head it is a head item.
void CQZ_Parser::HandleUnknownTag(int32_t)
{
    if (AddImplicitCell())
        return;
    ReportHTMLError();
    WriteFormattedMessage(L"Found an unknown HTML tag: <%s>\n", *moTagName);
    if (!InContext(kInHead)) {
        AddInlineElement(kTypeUnknownTag);
        return;
    }
    if (moDocument && !IsDryRun())
        moDocument->AddHeadItem(TakeTag());
}

void CQZ_Parser::HandleUnprocessedTag(int32_t)
{
    ReportUnprocessedTag();
    DeleteTag();
}
