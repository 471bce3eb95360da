// CQZ_RawContent: copying, destroying and writing raw content.
#include "QZ_RawContent.h"

#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

// Holds a tag, which it deletes in the end, and a text, and writes the text between the tag's
// start and end. A copy clones the tag, so each object deletes its own.
CQZ_RawContent::CQZ_RawContent(CQZ_HTMLTag* tag) : mTag(tag)
{
}

CQZ_RawContent::CQZ_RawContent(const CQZ_RawContent& other)
    : CQZ_CloneableExportable(other), mTag(other.mTag ? other.mTag->Clone() : nullptr), mText(other.mText)
{
}

CQZ_RawContent::~CQZ_RawContent()
{
    delete mTag;
}

void CQZ_RawContent::Export(CQZ_ExportContext& context)
{
    // Without a tag, the text and its line ends are still written.
    if (mTag)
        mTag->Export(context);
    context.NewLine();
    context.WriteString(mText);
    context.NewLine();
    if (mTag)
        mTag->ExportEndTag(context);
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}
