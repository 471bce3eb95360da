// CQZ_VPagedFile: reading, parsing, fetching, styling and paginating one page, and writing its pages as pictures.
#include "QZ_VPagedFile.h"

#include "QZ_Content.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_String.h"
#include "QZ_URLOpener.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameText.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VPageImage.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView.h"

namespace {

// The page size of the default page class and the space a page-layout view keeps around it.
const CQZ_Point kViewSize(627, 807);
constexpr int32_t kFewestPictureDigits = 4;

// Text with a scheme of its own ("http:", "file:") is a URL; anything else a local path.
bool NamesURL(const wchar_t* text)
{
    int32_t i = 0;
    while ((text[i] >= L'a' && text[i] <= L'z') || (text[i] >= L'A' && text[i] <= L'Z'))
        ++i;
    return i > 1 && text[i] == L':';
}

} // namespace

CQZ_VPagedFile::CQZ_VPagedFile(CQZ_UIDelegate* delegate)
    : mDelegate(delegate ? delegate : &mSilentDelegate), mEditor(mDelegate),
      mDocumentContext(&mEditor.GetThread(), mDelegate)
{
    mDocumentContext.SetDocument(&mDocument);
    // The user's default view, in pages: margins collapse and positioned elements are placed.
    mEditor.SetViewSettings(mEditor.GetViewSettings() | CQZ_VEditor_S_Document::kPageLayout);
}

CQZ_VPagedFile::~CQZ_VPagedFile()
{
    // The controllers go before the views they show.
    mPanes.clear();
}

bool CQZ_VPagedFile::Read(const wchar_t* pathOrURL)
{
    mURL = NamesURL(pathOrURL) ? CQZ_URL(pathOrURL, false) : CQZ_URL(pathOrURL, true);
    if (mURL.IsFile())
        return mBytes.OpenFileCopy(mURL);
    CQZ_URLOpener opener;
    opener.SetURL(mURL);
    if (!opener.Open(mDocumentContext) || !opener.GetResultStream())
        return false;
    mURL = opener.GetOpenedURL();
    mBytes.OpenMemory();
    mBytes.SetEightBitInput(true);
    mBytes.SetEightBitOutput(true);
    mBytes.CopyFrom(*opener.GetResultStream());
    return true;
}

void CQZ_VPagedFile::Parse()
{
    CQZ_URL base;
    mDocument.LoadOpened(mBytes, mURL, base, mDocumentContext);
    mDocumentContext.SetBaseURL(base);
    mBytes.OpenMemory();
    mDocument.EnsureContent();
}

int32_t CQZ_VPagedFile::FetchResources()
{
    return mDocument.FetchLinkedResources(mDocumentContext);
}

// Blocks and paragraphs, without recursion: a document may nest as deep as its parser lets it.
void CQZ_VPagedFile::Style()
{
    CQZ_VFrameContext context(&mDocumentContext, false);
    context.SetFlag(CQZ_VFrameContext::kPaged, true);
    std::vector<CQZ_Content*> pending;
    for (int32_t i = mDocument.GetContentCount() - 1; i >= 0; --i)
        pending.push_back(mDocument.GetContentAt(i));
    while (!pending.empty()) {
        CQZ_Content* element = pending.back();
        pending.pop_back();
        element->GetComputedStyleFor(context);
        if (element->IsParagraph())
            continue;
        for (int32_t i = element->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(element->GetChildAt(i));
    }
}

int32_t CQZ_VPagedFile::Paginate()
{
    if (mPanes.empty()) {
        for (int32_t i = 0; i < mDocument.GetContentCount(); ++i) {
            mViews.emplace_back(new CQZ_VView);
            mViews.back()->SetVisibleRect(CQZ_Rect(0, 0, kViewSize.GetX(), kViewSize.GetY()));
            mPanes.emplace_back(new CQZ_VPane_S_Body(&mEditor, mDocument.GetContentAt(i), mViews.back().get()));
            mPanes.back()->GetLayout()->SetViewSize(kViewSize);
        }
    }
    mPagesOfDoneChapters.store(0);
    for (const std::unique_ptr<CQZ_VPane_S_Body>& pane : mPanes) {
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&mDocumentContext);
        moRunningLayout.store(pane->GetLayout());
        pane->GetLayout()->Update(update);
        moRunningLayout.store(nullptr);
        mPagesOfDoneChapters.fetch_add(pane->GetLayout()->GetPageCount());
    }
    return GetPageCount();
}

int32_t CQZ_VPagedFile::GetPagesSoFar() const
{
    const CQZ_VLayout* running = moRunningLayout.load();
    return mPagesOfDoneChapters.load() + (running ? running->GetPagesLaidOut() : 0);
}

int32_t CQZ_VPagedFile::GetPageCount() const
{
    int32_t count = 0;
    for (const std::unique_ptr<CQZ_VPane_S_Body>& pane : mPanes)
        count += pane->GetLayout()->GetPageCount();
    return count;
}

CQZ_VLayout* CQZ_VPagedFile::GetLayout(int32_t chapter) const
{
    return chapter >= 0 && chapter < GetChapterCount() ? mPanes[static_cast<size_t>(chapter)]->GetLayout() : nullptr;
}

CQZ_VLayout* CQZ_VPagedFile::FindPage(int32_t page, int32_t& local) const
{
    local = page;
    for (const std::unique_ptr<CQZ_VPane_S_Body>& pane : mPanes) {
        CQZ_VLayout* layout = pane->GetLayout();
        if (local < layout->GetPageCount())
            return local >= 0 ? layout : nullptr;
        local -= layout->GetPageCount();
    }
    return nullptr;
}

bool CQZ_VPagedFile::DrawPage(int32_t page, CQZ_VPageImage& image)
{
    int32_t local = 0;
    CQZ_VLayout* layout = FindPage(page, local);
    return layout && image.Draw(*layout, local, &mDocumentContext);
}

void CQZ_VPagedFile::AppendPageText(int32_t page, CQZ_String& out) const
{
    int32_t local = 0;
    if (CQZ_VLayout* layout = FindPage(page, local))
        QZ_AppendDrawnText(*layout->GetPage(local), out);
}

CQZ_String CQZ_VPagedFile::PagePictureName(int32_t page, int32_t pageCount)
{
    int32_t digits = 1;
    for (int32_t rest = pageCount; rest >= 10; rest /= 10)
        ++digits;
    CQZ_String name;
    name.Format(L"page-%0*d.png", digits > kFewestPictureDigits ? digits : kFewestPictureDigits, page + 1);
    return name;
}
