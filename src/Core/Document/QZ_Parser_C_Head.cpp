// CQZ_Parser, the handlers of the document and head tags, and of tags unrecognised or not processed.
#include "QZ_Parser.h"

#include "QZ_ContentTypes.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"

void CQZ_Parser::EndHtml(int32_t)
{
    CloseParagraph(true);
}

void CQZ_Parser::EndBody(int32_t)
{
    CloseParagraph(true);
    if (moFormat)
        ReportNotInFormat();
}

// A format has no head: its document tags are refused and dropped.
bool CQZ_Parser::RefuseInFormat()
{
    if (!moFormat)
        return false;
    ReportNotInFormat();
    DeleteTag();
    return true;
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
    const wchar_t* href = mTag ? mTag->GetAttributeText(L"href") : nullptr;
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
    WriteFormattedMessage(L"Found an unknown HTML tag: <%s>\n", mTagName);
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
