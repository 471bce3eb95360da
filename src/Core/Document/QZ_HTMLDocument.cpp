// The HTML document: making and destroying it, its head, frame sets, element styles and style events.
#include "QZ_HTMLDocument.h"

#include "QZ_CSSStyleSheet.h"
#include "QZ_Content.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"

CQZ_HTMLDocument::CQZ_HTMLDocument() : mHead(new CQZ_HTMLDocumentHead)
{
    mFlags = kEffectiveSheetStale;
    mBodyStyle.SetSelectorNames(L"BODY");
    mHTMLStyle.SetSelectorNames(L"HTML");
}

CQZ_HTMLDocument::~CQZ_HTMLDocument()
{
    delete mHead;
    delete mBanner;
    delete mFrameSet;
    delete mHiddenFrameSet;
    delete mBodyTag;
    delete mHTMLTag;
    if (mFlags & kEffectiveSheetOwned)
        delete mEffectiveStyleSheet;
}

void CQZ_HTMLDocument::SetTitle(const wchar_t* title)
{
    if (title)
        mHead->SetTitle(title);
}

const CQZ_String& CQZ_HTMLDocument::GetTitle() const
{
    return mHead->GetTitle();
}

void CQZ_HTMLDocument::AddHeadItem(CQZ_HTMLTag* tag)
{
    mHead->AddItem(tag);
}

namespace {

// A URL that names a page (no final "/") stands for the folder that holds it.
void MakeFolder(CQZ_URL& url)
{
    if (!url.IsFolder() && url.GetLastSegment())
        url.RemoveLastSegment();
}

} // namespace

void CQZ_HTMLDocument::GetBaseURL(CQZ_URL& out, const CQZ_URL& documentURL) const
{
    out.Clear();
    const CQZ_HTMLTag* base = mHead->FindBaseTag();
    if (const wchar_t* href = base ? base->GetAttributeText(L"href") : nullptr) {
        out.SetText(href);
        MakeFolder(out);
        out.SetTrailingSlash(true);
    }
    if (out.IsEmpty()) {
        out.Assign(documentURL);
        MakeFolder(out);
    }
    if (out.IsEmpty())
        out.SetText(L"file://C:/");
    if (const wchar_t* target = base ? base->GetAttributeText(L"target") : nullptr)
        out.SetExtraText(target);
}

void CQZ_HTMLDocument::AddMap(CQZ_ImageMap* map)
{
    mHead->AddMap(map);
}

void CQZ_HTMLDocument::AddScript(CQZ_RawContent* script)
{
    mHead->AddScript(script);
}

void CQZ_HTMLDocument::SetFrameSet(CQZ_FrameItem_S_FrameSet* frameSet)
{
    if (frameSet == mFrameSet)
        return;
    delete mFrameSet;
    mFrameSet = frameSet;
}

void CQZ_HTMLDocument::SetFramesEnabled(bool on)
{
    if (!on) {
        if (mFrameSet) {
            delete mHiddenFrameSet;
            mHiddenFrameSet = mFrameSet;
            mFrameSet = nullptr;
        }
        EnsureContent();
        return;
    }
    if (mHiddenFrameSet) {
        SetFrameSet(mHiddenFrameSet);
        mHiddenFrameSet = nullptr;
        return;
    }
    if (mFrameSet)
        return;
    auto* frameSet = new CQZ_FrameItem_S_FrameSet;
    frameSet->SetSizesText(L"50%,50%");
    frameSet->AddChild(new CQZ_FrameItem_S_Frame);
    frameSet->AddChild(new CQZ_FrameItem_S_Frame);
    frameSet->WriteRowsCols();
    mFrameSet = frameSet;
}

void CQZ_HTMLDocument::MarkAllStylesStale()
{
    for (CQZ_CSSElementStyle* style : {&mBodyStyle, &mPageStyle, &mPageFrameStyle, &mTextFrameStyle, &mHTMLStyle})
        style->SetComputedStale(true);
    for (int32_t i = 0; i < GetContentCount(); ++i)
        GetContentAt(i)->InvalidateStyle();
}

void CQZ_HTMLDocument::HandleEvent(int32_t code)
{
    if (code == kStylesChangedEvent || code == kStylesEditedEvent) {
        MarkAllStylesStale();
        mFlags |= kEffectiveSheetStale;
        if (mEffectiveStyleSheet && !CQZ_CSSStyleSheet::IsDefault(mEffectiveStyleSheet))
            mEffectiveStyleSheet->Invalidate();
        if (CQZ_CSSStyleSheet* sheet = GetEffectiveStyleSheet())
            sheet->UpdateCascade();
    } else if (code == kStyleSheetNeededEvent) {
        GetEffectiveStyleSheet();
    }
}
