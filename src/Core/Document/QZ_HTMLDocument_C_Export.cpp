// The HTML document: writing the whole document, its start, body, style sheets and a selected range, and rewriting hrefs for a save.
#include "QZ_HTMLDocument.h"

#include <utility>

#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Block_S_Body.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_SaveContext.h"
#include "QZ_TextWriter.h"
#include "QZ_URLMap.h"

namespace {

void WriteTag(CQZ_ExportContext& context, const wchar_t* name, bool end)
{
    context.Write(end ? L"</" : L"<");
    context.WriteTagName(name);
    context.Write(L">");
}

// A plaintext block stands among blocks only: a paragraph's children are not walked.
bool HoldsPlaintext(CQZ_Content& content)
{
    if (content.GetType() == kTypePlain)
        return true;
    if (!content.IsBlock())
        return false;
    for (int32_t i = 0; i < content.GetChildCount(); ++i)
        if (HoldsPlaintext(*content.GetChildAt(i)))
            return true;
    return false;
}

void NewLines(CQZ_ExportContext& context, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        context.NewLine();
}

void NewLineIfBlankLines(CQZ_ExportContext& context)
{
    if (context.HasFlag(CQZ_ExportContext::kBlankLineAfterTopLevel))
        context.NewLine();
}

bool IsBackgroundDeclaration(const CQZ_CSSProperty& declaration)
{
    const int32_t id = declaration.GetID();
    return id >= QZ_CSS_PROPERTY_BACKGROUND && id <= QZ_CSS_PROPERTY_BACKGROUND_IMAGE;
}

void AddBackgroundAttributes(const CQZ_CSSPropertyList& declarations, CQZ_HTMLTag& tag)
{
    for (int32_t i = 0; i < declarations.GetSize(); ++i) {
        CQZ_CSSProperty* declaration = declarations.GetProperty(i);
        if (IsBackgroundDeclaration(*declaration))
            declaration->SetHTMLAttributes(0, tag);
    }
}

} // namespace

void CQZ_HTMLDocument::Export(CQZ_ExportContext& context)
{
    context.ResetCounters();
    context.SetDocument(this);
    ExportHTMLStart(context, true);
    ExportBody(context);
    context.NewLine();
    WriteTag(context, L"html", true);
    context.NewLine();
}

void CQZ_HTMLDocument::ExportHTMLStart(CQZ_ExportContext& context, bool withStyleSheets)
{
    context.WriteString(mHead->GetDocumentType());
    NewLines(context, 2);
    if (mHTMLTag) {
        mHTMLStyle.ExportTagOpen(*mHTMLTag, context);
        mHTMLStyle.ExportStyleAttribute(context, nullptr);
        context.Write(L">");
    } else {
        WriteTag(context, L"html", false);
    }
    NewLines(context, 2);
    mHead->Export(context);
    if (withStyleSheets && !context.HasFlag(CQZ_ExportContext::kNoStyleSheetBlock))
        ExportStyleSheets(context);
    context.NewLine();
    WriteTag(context, L"head", true);
    NewLines(context, 2);
}

void CQZ_HTMLDocument::ExportStyleSheets(CQZ_ExportContext& context)
{
    int32_t count = 0;
    for (int32_t i = 0; i < mStyleSheets.GetCount(); ++i)
        count += mStyleSheets.GetSheetAt(i)->IsEmpty() ? 0 : 1;
    if (count == 0)
        return;
    context.NewLine();
    context.WriteSectionBanner(count == 1 ? L"Style Sheet" : L"Style Sheets");
    for (int32_t i = 0; i < mStyleSheets.GetCount(); ++i) {
        CQZ_CSSStyleSheet* sheet = mStyleSheets.GetSheetAt(i);
        if (sheet->IsEmpty())
            continue;
        sheet->ExportStyleElement(context);
        NewLines(context, 2);
    }
}

// The top-level frame set's start tag and frames; its end tag follows the body, which is the
// frame set's "noframe" part.
void CQZ_HTMLDocument::ExportFrameSetStart(CQZ_ExportContext& context)
{
    if (!context.HasFlag(CQZ_ExportContext::kPlainBody))
        context.WriteSectionBanner(L"Frame Sets");
    CQZ_FrameItem* outer = context.GetCurrentFrameItem();
    context.SetCurrentFrameItem(mFrameSet);
    mFrameSet->GetTag()->Export(context);
    context.NewLine();
    for (int32_t i = 0; i < mFrameSet->GetChildCount(); ++i) {
        if (i > 0)
            context.NewLine();
        mFrameSet->GetChild(i)->Export(context);
    }
    context.SetCurrentFrameItem(outer);
    NewLineIfBlankLines(context);
    context.NewLine();
    WriteTag(context, L"noframe", false);
    NewLines(context, 2);
}

void CQZ_HTMLDocument::ExportFrameSetEnd(CQZ_ExportContext& context)
{
    WriteTag(context, L"noframe", true);
    context.NewLine();
    mFrameSet->GetTag()->ExportEndTag(context);
    context.NewLine();
}

void CQZ_HTMLDocument::ExportInventedBodyAttributes(CQZ_ExportContext& context)
{
    CQZ_HTMLTag invented(L"body");
    AddHTMLBackgroundAttributes(invented);
    AddBackgroundAttributes(mBodyStyle.GetDeclarations(), invented);
    AddLinkColorAttributes(invented);
    // The tag's writer puts a blank before each attribute.
    invented.ExportAttributes(context);
}

// Readers without style sheets find the html element's background on the body tag.
void CQZ_HTMLDocument::AddHTMLBackgroundAttributes(CQZ_HTMLTag& tag)
{
    if (mHTMLTag)
        AddBackgroundAttributes(mHTMLStyle.GetDeclarations(), tag);
}

void CQZ_HTMLDocument::ExportBodyTag(CQZ_ExportContext& context, CQZ_HTMLTag& tag)
{
    if (context.HasFlag(CQZ_ExportContext::kPlainBody)) {
        tag.ExportStartTagOpen(context);
    } else {
        // A style attribute that did not parse cleanly stays on the tag; the declarations written
        // below stand for it, so it is not written a second time.
        CQZ_HTMLTag written(tag);
        const std::pair<const CQZ_CSSElementStyle*, const wchar_t*> styles[] = {
            {&mBodyStyle, CQZ_HTMLTag::kStyleAttribute},
            {&mPageStyle, L"page-style"},
            {&mPageFrameStyle, L"page-frame-style"},
            {&mTextFrameStyle, L"text-frame-style"},
        };
        for (const auto& [style, name] : styles)
            if (style->GetDeclarations().GetSize() > 0)
                written.RemoveAttribute(name);
        written.ExportStartTagOpen(context);
        mBodyStyle.ExportStyleAttribute(context, nullptr);
        mPageStyle.ExportStyleAttribute(context, L"page-style");
        mPageFrameStyle.ExportStyleAttribute(context, L"page-frame-style");
        mTextFrameStyle.ExportStyleAttribute(context, L"text-frame-style");
    }
    if (context.HasFlag(CQZ_ExportContext::kInventHTMLAttributes))
        ExportInventedBodyAttributes(context);
    context.Write(L">");
    NewLines(context, 2);
}

// One chapter is written as the body's content, unless a chapter division made it: that one keeps
// its DIV with its id and class, so that links into it still find it.
void CQZ_HTMLDocument::ExportChapters(CQZ_ExportContext& context)
{
    const int32_t count = CountWrittenChapters();
    if (count == 1 && !IsChapterDivision(*GetContentAt(0))) {
        GetContentAt(0)->Export(context);
        NewLineIfBlankLines(context);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        static_cast<CQZ_Content_S_Block_S_Body*>(GetContentAt(i))->ExportChapter(context);
}

// Reading takes all that follows a plaintext block's start tag as its text, so nothing after it is
// written: the chapter that holds one is the last written.
int32_t CQZ_HTMLDocument::CountWrittenChapters()
{
    for (int32_t i = 0; i < GetContentCount(); ++i)
        if (HoldsPlaintext(*GetContentAt(i)))
            return i + 1;
    return GetContentCount();
}

bool CQZ_HTMLDocument::IsChapterDivision(CQZ_Content& chapter)
{
    return chapter.HasTag() && chapter.GetTag().GetName().EqualNoCase(L"div");
}

void CQZ_HTMLDocument::ExportBody(CQZ_ExportContext& context)
{
    if (mFrameSet)
        ExportFrameSetStart(context);
    if (!context.HasFlag(CQZ_ExportContext::kPlainBody))
        context.WriteSectionBanner(L"Body");
    if (mBodyTag) {
        ExportBodyTag(context, *mBodyTag);
    } else {
        CQZ_HTMLTag body(L"body");
        ExportBodyTag(context, body);
    }
    if (mBanner)
        mBanner->Export(context);
    ExportChapters(context);
    if (GetFootnoteCount() > 0) {
        context.NewLine();
        context.WriteSectionBanner(L"Footnotes");
        for (int32_t i = 0; i < GetFootnoteCount(); ++i)
            GetFootnoteAt(i)->Export(context);
    }
    context.NewLine();
    WriteTag(context, L"body", true);
    context.NewLine();
    if (mFrameSet)
        ExportFrameSetEnd(context);
}

void CQZ_HTMLDocument::ExportRange(CQZ_ExportContext& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    if (!selection || GetContentCount() == 0)
        return;
    context.ResetCounters();
    context.SetDocument(this);
    const CQZ_ContentRange& range = selection->GetRange();
    const int32_t first = range.GetFirstTopIndex();
    const int32_t last = range.GetLastTopIndex();
    if (first < 0 || last >= GetContentCount() || first > last)
        return;
    if (first == last) {
        GetContentAt(first)->ExportSelected(context);
        return;
    }
    for (int32_t i = first; i <= last; ++i)
        static_cast<CQZ_Content_S_Block_S_Body*>(GetContentAt(i))->ExportChapterSelected(context);
}

void CQZ_HTMLDocument::ExportRangeText(CQZ_TextWriter& writer)
{
    const CQZ_ContentRange* range = writer.GetRange();
    if (!range || GetContentCount() == 0)
        return;
    const int32_t first = range->GetFirstTopIndex();
    const int32_t last = range->GetLastTopIndex();
    if (first < 0 || last >= GetContentCount() || first > last)
        return;
    for (int32_t i = first; i <= last; ++i)
        GetContentAt(i)->ExportSelectedText(writer);
}

bool QZ_ExportHrefAttribute(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value)
{
    CQZ_SaveContext* save = context.GetSaveContext();
    if (!save || save->GetMode() == CQZ_SaveContext::kModeAsWritten || !name.EqualNoCase(L"href"))
        return false;
    CQZ_URL written;
    written.SetText(value.GetText());
    if (written.IsEmpty())
        return false;
    CQZ_DocumentContext* documentContext = context.GetDocumentContext() ? context.GetDocumentContext() : save->GetDocumentContext();
    CQZ_URL link;
    if (documentContext)
        documentContext->ResolveURL(written, link);
    else
        link = written;
    if (!link.IsAbsolute())
        return false;

    bool changed = false;
    const CQZ_SaveLocation* location = save->FindNewURL(link);
    if (location && !location->GetNewURL().IsEmpty()) {
        link = location->GetNewURL();
        changed = true;
    }
    const CQZ_HTMLTag* tag = context.GetCurrentTag();
    int32_t method = tag ? tag->GetSaveMethod() : CQZ_URL::kSaveMethodNone;
    if (context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesFirst) && context.HasFlag(CQZ_ExportContext::kAbsoluteSourcesSecond))
        method = CQZ_URL::kSaveMethodComputeAbsolute;
    const CQZ_URL& base = context.GetBaseURL();
    if (method == CQZ_URL::kSaveMethodComputeRelative && !base.IsEmpty()) {
        CQZ_URL relative;
        relative.MakeRelative(base, link);
        link = relative;
        changed = true;
    } else if (method == CQZ_URL::kSaveMethodComputeAbsolute && !base.IsEmpty() && !link.IsEmpty()) {
        CQZ_URL absolute;
        absolute.Resolve(base, link);
        link = absolute;
        changed = true;
    }
    if (!changed || !tag)
        return false;
    save->AddURLData(link, tag);
    QZ_WriteRewrittenHref(context, link, value, *tag);
    return true;
}
