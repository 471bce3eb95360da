// CQZ_Parser, the block-structure handlers: generic blocks, lists, paragraph tags, line-level tags, banners and footnotes.
#include "QZ_Parser.h"

#include "QZ_Attribute.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"
#include "QZ_SharedTagTable.h"
#include "QZ_SharedTexts.h"

namespace {

constexpr const wchar_t* kCenterBlockFlag = L"center-block";
constexpr const wchar_t* kChapterClass = L"chapter";

// The lists whose items are LI: OL, UL, DIR and MENU.
bool HoldsListItems(int32_t type)
{
    return type >= kTypeNumberedList && type <= kTypeMenuList;
}

} // namespace

void CQZ_Parser::StartGenericBlock(int32_t type, bool skipLineEnd)
{
    mLineEndsAfterParagraphTag = false;
    // A preformatted block drops the line end after its start tag and nothing more: blanks that
    // open its first line are text.
    if (skipLineEnd) {
        if (moInput->Peek() == L'\n' || moInput->Peek() == L'\r')
            moInput->SkipLineEnd();
    } else
        moInput->SkipWhite();
    ParseBlock(type);
}

void CQZ_Parser::EndGenericBlock(int32_t type)
{
    if (mCurrentType != type) {
        ReportUnbalancedBlockEnd();
        return;
    }
    moInput->SkipWhite();
    EndBlock();
}

void CQZ_Parser::StartAddress(int32_t)
{
    StartGenericBlock(kTypeAddress, false);
}

void CQZ_Parser::EndAddress(int32_t)
{
    EndGenericBlock(kTypeAddress);
}

void CQZ_Parser::StartBlockquote(int32_t)
{
    StartGenericBlock(kTypeBlockquote, false);
}

void CQZ_Parser::EndBlockquote(int32_t)
{
    EndGenericBlock(kTypeBlockquote);
}

// BQ is written back as the BLOCKQUOTE it stands for.
void CQZ_Parser::StartBq(int32_t)
{
    moTagName = &GetSharedTags().GetTexts().Share(L"blockquote");
    GetTag()->SetName(*moTagName);
    StartGenericBlock(kTypeBlockquote, false);
}

void CQZ_Parser::EndBq(int32_t)
{
    moTagName = &GetSharedTags().GetTexts().Share(L"/blockquote");
    if (CQZ_HTMLTag* tag = GetTagIfAttributes())
        tag->SetName(*moTagName);
    EndGenericBlock(kTypeBlockquote);
}

void CQZ_Parser::StartCenter(int32_t)
{
    if (!HasOption(kCenterAsAttribute)) {
        StartGenericBlock(kTypeCenter, false);
        return;
    }
    CQZ_HTMLTag* tag = TakeTag();
    PushCenter(tag);
    delete tag;
}

void CQZ_Parser::EndCenter(int32_t)
{
    if (HasOption(kCenterAsAttribute))
        PopCenter();
    else
        EndGenericBlock(kTypeCenter);
}

// A span that centres the paragraphs it reaches: the open one at once, new ones from the pending list.
void CQZ_Parser::PushCenter(CQZ_HTMLTag* tag)
{
    if (IsDryRun() || !tag->GetName().EqualNoCase(L"center"))
        return;
    CQZ_Attribute* center = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    CQZ_CSSProperty* alignment = QZ_CreateCSSProperty(L"text-align", CQZ_URL());
    if (alignment) {
        alignment->SetValueText(L"center");
        center->EditElementStyle().EditDeclarations().AddProperty(alignment);
    }
    auto* span = new CQZ_HTMLTag(L"span");
    span->SetAttributeFlag(kCenterBlockFlag, true);
    center->AttachTag(span);
    center->ImportAttributes(FillMessages());
    if (mParagraphOpen && moCurrent) {
        TQZ_ObjectArray<CQZ_Attribute> justThis(false);
        justThis.Add(center);
        CQZ_ParserMessages& messages = FillMessages();
        messages.moPendingCenterAttributes = &justThis;
        (moParagraph ? static_cast<CQZ_Content*>(moParagraph) : moCurrent)->TakeParserStyles(messages);
        messages.moPendingCenterAttributes = nullptr;
    }
    if (mPendingCenterAttributes.GetSize() < kMaxPendingAttributes)
        mPendingCenterAttributes.Add(center);
    else
        delete center;
}

void CQZ_Parser::PopCenter()
{
    if (IsDryRun() || !moTagName->EqualNoCase(L"/center"))
        return;
    for (int32_t i = mPendingCenterAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* center = mPendingCenterAttributes.GetAt(i);
        if (center->HasTag() && center->GetTag().GetAttributeFlag(kCenterBlockFlag)) {
            mPendingCenterAttributes.RemoveAt(i);
            delete center;
            return;
        }
    }
}

void CQZ_Parser::StartCredit(int32_t)
{
    StartGenericBlock(kTypeCredit, false);
}

void CQZ_Parser::EndCredit(int32_t)
{
    EndGenericBlock(kTypeCredit);
}

// A DIV of class "chapter" is a chapter of its own, parsed by this same parser. Only the body holds
// chapters: inside another block or a format it is read as an ordinary division, so that its content
// and everything after it stay, and the parse says so once.
void CQZ_Parser::StartDiv(int32_t)
{
    const wchar_t* className = GetClassText();
    if (!className || !CQZ_String(className).EqualNoCase(kChapterClass)) {
        StartGenericBlock(kTypeDiv, false);
        return;
    }
    if (mCurrentType != kTypeBody || moFormat) {
        if (!moInput->HasReportedNestedChapter()) {
            moInput->SetReportedNestedChapter();
            ReportHTMLError();
            WriteMessage(L"Can't open chapters in this context.\n");
        }
        StartGenericBlock(kTypeDiv, false);
        return;
    }
    OpenChapter();
    moInput->SkipWhite();
}

// At the top level the end closes the chapter; below it ends whatever block is current.
void CQZ_Parser::EndDiv(int32_t)
{
    if (mCurrentType == kTypeBody) {
        CloseChapter();
        moInput->SkipWhite();
        return;
    }
    moInput->SkipWhite();
    EndBlock();
}

void CQZ_Parser::StartFig(int32_t)
{
    if (mCurrentType == kTypeFigure) {
        // The refusal is its one message: the tag is dropped without the usual skipping line.
        if (!IsDryRun()) {
            ReportHTMLError();
            WriteMessage(L"Nested figures (<fig>...</fig>) are not allowed.\n");
        }
        DeleteTag();
        return;
    }
    StartGenericBlock(kTypeFigure, false);
}

void CQZ_Parser::EndFig(int32_t)
{
    EndGenericBlock(kTypeFigure);
}

void CQZ_Parser::StartNote(int32_t)
{
    StartGenericBlock(kTypeNote, false);
}

void CQZ_Parser::EndNote(int32_t)
{
    EndGenericBlock(kTypeNote);
}

void CQZ_Parser::StartPre(int32_t)
{
    StartGenericBlock(kTypePreformatted, true);
}

void CQZ_Parser::EndPre(int32_t)
{
    EndGenericBlock(kTypePreformatted);
}

void CQZ_Parser::StartListing(int32_t)
{
    StartGenericBlock(kTypeListing, true);
}

void CQZ_Parser::EndListing(int32_t)
{
    EndGenericBlock(kTypeListing);
}

// Every later tag is text, so the block runs to the end of the input.
void CQZ_Parser::StartPlaintext(int32_t)
{
    StartGenericBlock(kTypePlain, true);
}

void CQZ_Parser::StartXmp(int32_t)
{
    StartGenericBlock(kTypeXmp, true);
}

void CQZ_Parser::EndXmp(int32_t)
{
    EndGenericBlock(kTypeXmp);
}

// The head line, the message and the skipped line; the tag goes.
void CQZ_Parser::ReportRefusedTag(const wchar_t* message)
{
    ReportHTMLError();
    WriteMessage(message);
    ReportSkippedTag();
    DeleteTag();
}

void CQZ_Parser::StartList(int32_t type)
{
    StartGenericBlock(type, false);
}

void CQZ_Parser::EndList(int32_t type)
{
    if (!CloseListItemImplicitly())
        EndGenericBlock(type);
}

// An item met inside an item ends it; the list's parser reads the tag again.
void CQZ_Parser::StartLi(int32_t)
{
    if (IsDryRun() || CloseListItemImplicitly())
        return;
    if (!HoldsListItems(mCurrentType) && IsStrictNesting()) {
        ReportRefusedTag(L"Found 'list element' - <li> not within a list - <ul>, <ol>, <dir>, <menu>.\n");
        return;
    }
    StartGenericBlock(kTypeListItem, false);
}

void CQZ_Parser::EndLi(int32_t)
{
    if (mCurrentType != kTypeListItem) {
        ReportUnbalancedBlockEnd();
        return;
    }
    moInput->SkipLineEnd();
    EndBlock();
}

bool CQZ_Parser::CloseListItemImplicitly()
{
    return CloseImplicitly(kTypeListItem, L"Missing 'end of list element' - </li>. Adding one...\n");
}

bool CQZ_Parser::CloseDefinitionImplicitly()
{
    return CloseImplicitly(kTypeDefinition, L"Missing 'end of definition' - </dd>. Adding one...\n");
}

// The open block of the type ends; the enclosing parser reads the tag again.
bool CQZ_Parser::CloseImplicitly(int32_t type, const wchar_t* message)
{
    if (mCurrentType != type)
        return false;
    if (IsPedantic()) {
        ReportHTMLError();
        WriteMessage(message);
    }
    return EndIfCurrent(type);
}

void CQZ_Parser::StartDl(int32_t)
{
    StartGenericBlock(kTypeDefinitionList, false);
}

// The end of the list ends an open definition first, silently.
void CQZ_Parser::EndDl(int32_t)
{
    if (mCurrentType == kTypeDefinition) {
        moInput->ReturnToMark();
        EndBlock();
        return;
    }
    EndGenericBlock(kTypeDefinitionList);
}

void CQZ_Parser::StartDd(int32_t)
{
    if (CloseDefinitionImplicitly())
        return;
    if (mCurrentType != kTypeDefinitionList && IsStrictNesting()) {
        ReportRefusedTag(L"Found 'definition' - <dd> not within a definition list - <dl>.\n");
        return;
    }
    StartGenericBlock(kTypeDefinition, false);
}

void CQZ_Parser::EndDd(int32_t)
{
    EndGenericBlock(kTypeDefinition);
}

// White space after P and its end tag is dropped, except in preformatted blocks.
void CQZ_Parser::StartP(int32_t)
{
    OpenParagraph(false);
    if (!IsPreformatted())
        moInput->SkipWhite();
}

void CQZ_Parser::EndP(int32_t)
{
    CloseParagraph(false);
    if (!IsPreformatted())
        moInput->SkipLineEnd();
}

void CQZ_Parser::StartHeading(int32_t level)
{
    if (HasOption(kConvertHeadings)) {
        CQZ_String className;
        className.Format(L"Heading%d", level);
        GetTag()->SetName(L"P");
        GetTag()->SetAttributeText(CQZ_HTMLTag::kClassAttribute, className);
    }
    OpenParagraph(false);
    // All the white space: blanks after the first line end would begin the heading with a blank
    // that the next load, reading the saved heading, drops.
    moInput->SkipWhite();
}

void CQZ_Parser::StartCaption(int32_t)
{
    OpenParagraph(false);
    moInput->SkipLineEnd();
}

void CQZ_Parser::StartLh(int32_t)
{
    OpenParagraph(false);
    moInput->SkipWhite();
}

void CQZ_Parser::EndLh(int32_t)
{
    CloseParagraph(false);
    moInput->SkipWhite();
}

void CQZ_Parser::StartDt(int32_t)
{
    if (CloseDefinitionImplicitly())
        return;
    if (mCurrentType != kTypeDefinitionList && IsStrictNesting()) {
        ReportRefusedTag(L"Found 'definition term' - <dt> not within a definition list - <dl>.\n");
        return;
    }
    OpenParagraph(false);
    moInput->SkipWhite();
}

// The end of H1-H6, CAPTION and DT.
void CQZ_Parser::EndParagraphTag(int32_t)
{
    CloseParagraph(false);
    moInput->SkipLineEnd();
}

// A BR with attributes keeps them in a line-break element; a plain one is character 13.
void CQZ_Parser::StartBr(int32_t)
{
    moInput->SkipWhite();
    if (IsDryRun())
        return;
    if (GetTagIfAttributes())
        AddInlineElement(kTypeBreak);
    else
        AddChar(13);
}

void CQZ_Parser::StartHr(int32_t)
{
    if (IsDryRun())
        return;
    moInput->SkipWhite();
    EnsureChapter();
    AddBlockElement(kTypeRuler);
}

void CQZ_Parser::EndHr(int32_t)
{
}

// A tab straight in a row goes into a cell of its own, as text does (beyond the nesting cap it is
// dropped with the cell that cannot open).
void CQZ_Parser::StartT(int32_t)
{
    if (AddImplicitCell())
        return;
    AddChar(L'\t');
}

void CQZ_Parser::StartTab(int32_t)
{
    if (IsDryRun() || AddImplicitCell())
        return;
    AddInlineElement(kTypeHTab);
}

void CQZ_Parser::StartOverlay(int32_t)
{
    if (mCurrentType != kTypeFigure) {
        ReportRefusedTag(L"Found a figure overlay (<overlay>) not within a figure (<fig>).\n");
        return;
    }
    moInput->SkipWhite();
    AddBlockElement(kTypeOverlay);
}

// Text is dropped while the depth is above 0; tags are still handled.
void CQZ_Parser::StartComment(int32_t)
{
    ++mCommentDepth;
}

void CQZ_Parser::EndComment(int32_t)
{
    if (--mCommentDepth >= 0)
        return;
    mCommentDepth = 0;
    ReportHTMLError();
    WriteMessage(L"Found unbalanced 'end of comment' - </comment>.\n");
}

// Skipping ends at the first skipif_end tag; it does not nest.
void CQZ_Parser::StartSkipIf(int32_t)
{
    const CQZ_HTMLTag* tag = GetTagIfAttributes();
    if (tag && tag->GetAttributeFlag(L"intranet-drune"))
        SetContext(kSkipping, true);
}

// While skipping the end tag never arrives; otherwise there is nothing to end.
void CQZ_Parser::EndSkipIf(int32_t)
{
}

// The document keeps its first banner: a later BANNER's content goes into it and its tag is dropped.
void CQZ_Parser::StartBanner(int32_t)
{
    if (moFormat) {
        ReportNotInFormat();
        DeleteTag();
        return;
    }
    CloseParagraph(true);
    if (IsDryRun() || !moDocument) {
        DeleteTag();
        return;
    }
    CQZ_Content* banner = moDocument->GetBanner();
    if (banner)
        DeleteTag();
    else
        banner = moDocument->SetBanner(TakeTag());
    ParseNested(banner);
}

// The stop bit alone ends the nested parse: its open paragraph is not closed.
void CQZ_Parser::EndBanner(int32_t)
{
    if (IsDryRun())
        return;
    if (mCurrentType == kTypeBanner)
        SetState(kStop, true);
    else
        ReportUnbalancedBlockEnd();
}

// The open paragraph stays open around the footnote.
void CQZ_Parser::StartFn(int32_t)
{
    if (IsDryRun() || !moDocument) {
        DeleteTag();
        return;
    }
    ParseNested(moDocument->AddFootnote(TakeTag()));
}

void CQZ_Parser::EndFn(int32_t)
{
    if (IsDryRun())
        return;
    if (mCurrentType == kTypeFootnote)
        SetState(kStop, true);
    else
        ReportUnbalancedBlockEnd();
}

// A banner or footnote is parsed by a parser of its own on the same input.
void CQZ_Parser::ParseNested(CQZ_Content* block)
{
    if (!MayNest(LevelsOfChild(block->GetType())))
        return;
    CQZ_Parser nested;
    nested.ParseInto(GetStream(), block, this);
    TakeFromNested(nested);
}
