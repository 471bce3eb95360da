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
    StartGenericBlock(kContentAddress, false);
}

void CQZ_Parser::EndAddress(int32_t)
{
    EndGenericBlock(kContentAddress);
}

void CQZ_Parser::StartBlockquote(int32_t)
{
    StartGenericBlock(kContentBlockquote, false);
}

void CQZ_Parser::EndBlockquote(int32_t)
{
    EndGenericBlock(kContentBlockquote);
}

void CQZ_Parser::StartBq(int32_t)
{
    StartGenericBlock(kContentBlockquote, false);
}

void CQZ_Parser::EndBq(int32_t)
{
    EndGenericBlock(kContentBlockquote);
}

void CQZ_Parser::StartCenter(int32_t)
{
    StartGenericBlock(kContentCenter, false);
}

void CQZ_Parser::EndCenter(int32_t)
{
    EndGenericBlock(kContentCenter);
}

void CQZ_Parser::StartCredit(int32_t)
{
    StartGenericBlock(kContentCredit, false);
}

void CQZ_Parser::EndCredit(int32_t)
{
    EndGenericBlock(kContentCredit);
}

void CQZ_Parser::StartDiv(int32_t)
{
    StartGenericBlock(kContentDiv, false);
}

void CQZ_Parser::EndDiv(int32_t)
{
    EndGenericBlock(kContentDiv);
}

void CQZ_Parser::StartFig(int32_t)
{
    StartGenericBlock(kContentFigure, false);
}

void CQZ_Parser::EndFig(int32_t)
{
    EndGenericBlock(kContentFigure);
}

void CQZ_Parser::StartNote(int32_t)
{
    StartGenericBlock(kContentNote, false);
}

void CQZ_Parser::EndNote(int32_t)
{
    EndGenericBlock(kContentNote);
}

void CQZ_Parser::StartPre(int32_t)
{
    StartGenericBlock(kContentPre, true);
}

void CQZ_Parser::EndPre(int32_t)
{
    EndGenericBlock(kContentPre);
}

void CQZ_Parser::StartListing(int32_t)
{
    StartGenericBlock(kContentListing, true);
}

void CQZ_Parser::EndListing(int32_t)
{
    EndGenericBlock(kContentListing);
}

// Every later tag is text, so the block runs to the end of the input.
void CQZ_Parser::StartPlaintext(int32_t)
{
    StartGenericBlock(kContentPlain, true);
}

void CQZ_Parser::StartXmp(int32_t)
{
    StartGenericBlock(kContentXmp, true);
}

void CQZ_Parser::EndXmp(int32_t)
{
    EndGenericBlock(kContentXmp);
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
    StartGenericBlock(kContentListItem, false);
}

void CQZ_Parser::EndLi(int32_t)
{
    EndGenericBlock(kContentListItem);
}

void CQZ_Parser::StartDl(int32_t)
{
    StartGenericBlock(kContentDefinitionList, false);
}

void CQZ_Parser::EndDl(int32_t)
{
    EndGenericBlock(kContentDefinitionList);
}

void CQZ_Parser::StartDd(int32_t)
{
    StartGenericBlock(kContentDefinition, false);
}

void CQZ_Parser::EndDd(int32_t)
{
    EndGenericBlock(kContentDefinition);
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
        AddInlineElement(kContentBreak);
    else
        AddChar(13);
}

void CQZ_Parser::StartHr(int32_t)
{
    if (IsDryRun())
        return;
    moInput->SkipWhite();
    EnsureChapter();
    AddBlockElement(kContentRuler);
}

void CQZ_Parser::EndHr(int32_t)
{
}
