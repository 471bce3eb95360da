// CQZ_Content_S_Block_S_Body, banners and footnotes: the document's own blocks and their exports between banner comments.
#include "QZ_Content_S_Block_S_Body.h"

#include "QZ_ContentSelection.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

namespace {

// The tag's own start tag, the contents, the end tag, and a full-width banner line after it.
void ExportBetweenBanners(CQZ_Content_S_Block& block, CQZ_ExportContext& context, bool selected)
{
    block.GetTag().Export(context);
    context.NewLine();
    // With a selection only the contents are narrowed; the start tag, end tag and banner line are
    // written in full either way.
    if (selected)
        block.ExportSelectedContents(context);
    else
        block.ExportContents(context);
    // The line is broken only if the contents left one started, which avoids an empty line before
    // the end tag.
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    block.GetTag().ExportEndTag(context);
    context.NewLine();
    context.NewLine();
    context.WriteBannerLine();
    context.NewLine();
}

// Writes the titled banner that opens a section, followed by two line breaks.
void OpenSection(CQZ_ExportContext& context, const wchar_t* title)
{
    context.NewLine();
    context.WriteSectionBanner(title);
    context.NewLine();
    context.NewLine();
}

} // namespace

// Prefix and suffix contents are cloned one by one, so the copy can change its own without
// touching the other's. The document pointer is copied as it is: both bodies refer to the same
// document.
CQZ_Content_S_Block_S_Body::CQZ_Content_S_Block_S_Body(const CQZ_Content_S_Block_S_Body& other)
    : TQZ_BlockKind(other), moDocument(other.moDocument)
{
    other.mPrefix.ForEach([this](CQZ_Content* content) { mPrefix.Add(content->Clone()); });
    other.mSuffix.ForEach([this](CQZ_Content* content) { mSuffix.Add(content->Clone()); });
}

// Prefix and suffix contents are kept in lists apart from the block's children. Export writes
// them; the selected, chapter and ICF exports below do not.
void CQZ_Content_S_Block_S_Body::AppendPrefixContent(CQZ_Content* content)
{
    mPrefix.Add(content);
}

void CQZ_Content_S_Block_S_Body::AppendSuffixContent(CQZ_Content* content)
{
    mSuffix.Add(content);
}

void CQZ_Content_S_Block_S_Body::ExportList(const TQZ_ObjectArray<CQZ_Content>& list, CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        // The separator goes between elements, not after the last: three elements get two.
        if (i > 0)
            SeparateChildren(context);
        list.GetAt(i)->Export(context);
    }
}

// No tag of its own: the document writes "body".
void CQZ_Content_S_Block_S_Body::Export(CQZ_ExportContext& context)
{
    // The current element is remembered and put back at the end, so that an enclosing export goes
    // on with its own.
    CQZ_Content* previous = context.GetCurrentElement();
    context.SetCurrentElement(this);
    context.SetFlag(CQZ_ExportContext::kLineStarted, false);
    // The "Real Body" banner marks where the prefix ends, so it is written only when there is a
    // prefix. Without prefix and suffix, the contents stand alone with no banners.
    if (mPrefix.GetSize() > 0) {
        context.NewLine();
        context.WriteSectionBanner(L"Prefix");
        context.NewLine();
        ExportList(mPrefix, context);
        SeparateChildren(context);
        context.WriteSectionBanner(L"Real Body");
        context.NewLine();
    }
    ExportContents(context);
    if (mSuffix.GetSize() > 0) {
        SeparateChildren(context);
        context.WriteSectionBanner(L"Suffix");
        context.NewLine();
        ExportList(mSuffix, context);
    }
    context.SetCurrentElement(previous);
}

void CQZ_Content_S_Block_S_Body::ExportSelected(CQZ_ExportContext& context)
{
    context.SetCurrentElement(this);
    // The selection has to be computed for this body before the selected contents are written.
    // Without a selection object the step is skipped.
    if (CQZ_ContentSelection* selection = context.GetSelection())
        selection->ComputeFor(*this);
    context.SetFlag(CQZ_ExportContext::kLineStarted, false);
    ExportSelectedContents(context);
    context.SetCurrentElement(nullptr);
}

void CQZ_Content_S_Block_S_Body::ExportICF(CQZ_ICFWriter& writer)
{
    ExportICFContents(writer);
}

// Shared by the full and the selected chapter export. Unlike Export, it writes the body's own tag
// around the contents, under a "Chapter" banner.
void CQZ_Content_S_Block_S_Body::ExportChapterAround(CQZ_ExportContext& context, bool selected)
{
    CQZ_Content* previous = context.GetCurrentElement();
    context.SetCurrentElement(this);
    // The full export leaves the selection as it is; only the selected one computes it for this
    // body.
    if (selected)
        if (CQZ_ContentSelection* selection = context.GetSelection())
            selection->ComputeFor(*this);
    OpenSection(context, L"Chapter");
    ExportBetweenBanners(*this, context, selected);
    context.SetCurrentElement(previous);
}

void CQZ_Content_S_Block_S_Body::ExportChapter(CQZ_ExportContext& context)
{
    ExportChapterAround(context, false);
}

void CQZ_Content_S_Block_S_Body::ExportChapterSelected(CQZ_ExportContext& context)
{
    ExportChapterAround(context, true);
}

// The same output as ExportICF: the contents alone, without tag or banner.
void CQZ_Content_S_Block_S_Body::ExportChapterICF(CQZ_ICFWriter& writer)
{
    ExportICFContents(writer);
}

void CQZ_Content_S_Block_S_Banner::InitBanner(CQZ_HTMLDocument* document, CQZ_HTMLTag* tag)
{
    moDocument = document;
    // A tag passed in is used as it is and handed over to the block; a plain "banner" tag stands
    // in for a null one.
    SetTag(tag ? tag : new CQZ_HTMLTag(L"banner"));
    ApplyTag();
}

void CQZ_Content_S_Block_S_Banner::Export(CQZ_ExportContext& context)
{
    CQZ_Content* previous = context.GetCurrentElement();
    context.SetCurrentElement(this);
    OpenSection(context, L"Banner");
    ExportBetweenBanners(*this, context, false);
    context.SetCurrentElement(previous);
}

void CQZ_Content_S_Block_S_Footnote::InitFootnote(CQZ_HTMLDocument* document, CQZ_HTMLTag* tag)
{
    moDocument = document;
    // Only a tag made here gets the placeholder id "no_id". A tag passed in keeps its attributes,
    // even if it has no id.
    if (!tag) {
        tag = new CQZ_HTMLTag(L"fn");
        tag->SetAttributeText(L"id", L"no_id");
    }
    SetTag(tag);
    ApplyTag();
}

// A footnote opens with its start tag and has no titled banner, unlike a banner block; the
// full-width line after its end tag sets it off from what follows.
void CQZ_Content_S_Block_S_Footnote::Export(CQZ_ExportContext& context)
{
    CQZ_Content* previous = context.GetCurrentElement();
    context.SetCurrentElement(this);
    ExportBetweenBanners(*this, context, false);
    context.SetCurrentElement(previous);
}
