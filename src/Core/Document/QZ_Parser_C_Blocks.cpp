// CQZ_Parser, the block-structure handlers: generic blocks, lists, paragraph tags, line breaks and rules.
#include "QZ_Parser.h"

#include "QZ_ContentTypes.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"

void CQZ_Parser::StartGenericBlock(int32_t type, bool skipLineEnd)
{
    if (skipLineEnd)
        moInput->SkipLineEnd();
    else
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

void CQZ_Parser::StartBq(int32_t)
{
    StartGenericBlock(kTypeBlockquote, false);
}

void CQZ_Parser::EndBq(int32_t)
{
    EndGenericBlock(kTypeBlockquote);
}

void CQZ_Parser::StartCenter(int32_t)
{
    StartGenericBlock(kTypeCenter, false);
}

void CQZ_Parser::EndCenter(int32_t)
{
    EndGenericBlock(kTypeCenter);
}

void CQZ_Parser::StartCredit(int32_t)
{
    StartGenericBlock(kTypeCredit, false);
}

void CQZ_Parser::EndCredit(int32_t)
{
    EndGenericBlock(kTypeCredit);
}

void CQZ_Parser::StartDiv(int32_t)
{
    StartGenericBlock(kTypeDiv, false);
}

void CQZ_Parser::EndDiv(int32_t)
{
    EndGenericBlock(kTypeDiv);
}

void CQZ_Parser::StartFig(int32_t)
{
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

void CQZ_Parser::StartList(int32_t type)
{
    StartGenericBlock(type, false);
}

void CQZ_Parser::EndList(int32_t type)
{
    EndGenericBlock(type);
}

void CQZ_Parser::StartLi(int32_t)
{
    StartGenericBlock(kTypeListItem, false);
}

void CQZ_Parser::EndLi(int32_t)
{
    EndGenericBlock(kTypeListItem);
}

void CQZ_Parser::StartDl(int32_t)
{
    StartGenericBlock(kTypeDefinitionList, false);
}

void CQZ_Parser::EndDl(int32_t)
{
    EndGenericBlock(kTypeDefinitionList);
}

void CQZ_Parser::StartDd(int32_t)
{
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
    moInput->SkipLineEnd();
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
    if (mTag)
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
