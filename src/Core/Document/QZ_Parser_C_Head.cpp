// CQZ_Parser, the handlers of the document tags, and of tags unrecognised or not processed.
#include "QZ_Parser.h"

#include "QZ_ContentTypes.h"
#include "QZ_HTMLDocument.h"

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
