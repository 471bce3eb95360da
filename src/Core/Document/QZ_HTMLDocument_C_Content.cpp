// CQZ_HTMLDocument: the chapter list, banner and footnotes, and descent along paths.
#include "QZ_HTMLDocument.h"

#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_Content_S_Block_S_Body.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLTag.h"

CQZ_Content* CQZ_HTMLDocument::GetContentAt(int32_t index) const
{
    return mChapters.GetAt(index);
}

CQZ_Content* CQZ_HTMLDocument::GetFootnoteAt(int32_t index) const
{
    return mFootnotes.GetAt(index);
}

CQZ_Content* CQZ_HTMLDocument::AddChapter(CQZ_HTMLTag* tag, CQZ_ParserMessages& messages)
{
    auto* chapter = static_cast<CQZ_Content_S_Block_S_Body*>(QZ_CreateContent(kTypeBody));
    chapter->InitBody(this, tag);
    chapter->SetOpen(true);
    chapter->ImportAttributes(messages);
    chapter->SetIndex(mChapters.GetSize());
    mChapters.Add(chapter);
    return chapter;
}

void CQZ_HTMLDocument::FinishLastChapter(CQZ_ParserMessages&)
{
    if (GetContentCount() == 0)
        return;
    CQZ_Content* chapter = GetContentAt(GetContentCount() - 1);
    chapter->EnsureChildren();
    chapter->EndParse();
}

void CQZ_HTMLDocument::EnsureContent()
{
    if (GetContentCount() > 0)
        return;
    auto* chapter = static_cast<CQZ_Content_S_Block_S_Body*>(QZ_CreateContent(kTypeBody));
    chapter->InitBody(this, new CQZ_HTMLTag(L"body"));
    chapter->EnsureChildren();
    chapter->SetIndex(0);
    mChapters.Add(chapter);
}

bool CQZ_HTMLDocument::IsEmpty()
{
    if (GetContentCount() == 0)
        return true;
    if (GetContentCount() > 1)
        return false;
    CQZ_Content* chapter = GetContentAt(0);
    if (chapter->GetChildCount() == 0)
        return true;
    if (chapter->GetChildCount() > 1)
        return false;
    CQZ_Content* only = chapter->GetChildAt(0);
    return only->IsParagraph() && static_cast<CQZ_Content_S_Paragraph*>(only)->GetCharacterCount() == 0;
}

CQZ_Content* CQZ_HTMLDocument::SetBanner(CQZ_HTMLTag* tag)
{
    auto* banner = static_cast<CQZ_Content_S_Block_S_Banner*>(QZ_CreateContent(kTypeBanner));
    banner->InitBanner(this, tag);
    delete mBanner;
    mBanner = banner;
    return banner;
}

CQZ_Content* CQZ_HTMLDocument::AddFootnote(CQZ_HTMLTag* tag)
{
    auto* footnote = static_cast<CQZ_Content_S_Block_S_Footnote*>(QZ_CreateContent(kTypeFootnote));
    footnote->InitFootnote(this, tag);
    mFootnotes.Add(footnote);
    return footnote;
}

CQZ_Content* CQZ_HTMLDocument::FindContentAtPath(CQZ_ContentPathCursor& cursor) const
{
    return cursor.DescendAt(GetContentCount(), [this](int32_t index) { return GetContentAt(index); });
}

CQZ_Content* CQZ_HTMLDocument::FindContentBeforePath(CQZ_ContentPathCursor& cursor) const
{
    return cursor.DescendBefore(GetContentCount(), [this](int32_t index) { return GetContentAt(index); });
}
