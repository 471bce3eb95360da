// CQZ_VPagedFile: a page opened as a user opens it, styled and cut into pages as a page-layout view shows it, and its pages drawn into PNG files.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_VEditor_S_Document.h"

class CQZ_VLayout;
class CQZ_VPageImage;
class CQZ_VPane_S_Body;
class CQZ_VView;

// The steps are separate so that each can be timed; each needs the one before. The page is read
// and parsed the way the document opens a page (CQZ_HTMLDocument::LoadOpened), and what it links
// for its drawing is fetched before it is laid out. Every chapter is laid out by a controller of
// its own, as printing does, and the pages of all follow each other. The document context works
// on the editor's thread. Messages go to the delegate given, or to a silent one.
class CQZ_VPagedFile
{
public:
    // The view's page: 612 by 792 points, as the default page class.
    explicit CQZ_VPagedFile(CQZ_UIDelegate* delegate = nullptr);
    ~CQZ_VPagedFile();
    CQZ_VPagedFile(const CQZ_VPagedFile&) = delete;
    CQZ_VPagedFile& operator=(const CQZ_VPagedFile&) = delete;

    // A local path, or a file, FTP or HTTP URL: false when it cannot be read (the URL opener has
    // said why through the delegate; a local file says nothing, its caller names it).
    bool Read(const wchar_t* pathOrURL);
    int64_t GetFileSize() const { return mBytes.GetByteLength(); }
    const CQZ_URL& GetURL() const { return mURL; }
    // Builds the document and frees the bytes; an empty page gets one empty paragraph, as a new
    // document does, so that it shows one blank page.
    void Parse();
    // The pictures and imported sheets, fetched now; how many arrived.
    int32_t FetchResources();
    // Computes every element's style ahead of the layout, which would otherwise do it.
    void Style();
    // A full layout of every chapter in page-layout view; the number of pages of all.
    int32_t Paginate();
    int32_t GetPageCount() const;
    // While Paginate runs, the pages laid out so far; safe to read from any thread.
    int32_t GetPagesSoFar() const;
    int32_t GetChapterCount() const { return static_cast<int32_t>(mPanes.size()); }
    CQZ_VLayout* GetLayout(int32_t chapter = 0) const;
    CQZ_DocumentContext& GetDocumentContext() { return mDocumentContext; }
    CQZ_HTMLDocument& GetDocument() { return mDocument; }
    // The view's layout options (CQZ_VEditor_S_Document's kPageLayout family): the user's default
    // view in pages unless set before the pages are made; pages are always on.
    void SetViewSettings(uint8_t settings) { mEditor.SetViewSettings(settings | CQZ_VEditor_S_Document::kPageLayout); }
    // The page of all, counted from 0 over the chapters, drawn into the picture.
    bool DrawPage(int32_t page, CQZ_VPageImage& image);
    // The words of the page as drawn, line by line (QZ_AppendDrawnText).
    void AppendPageText(int32_t page, CQZ_String& out) const;
    // The name of a page's picture: "page-" and its number from 1 with as many digits as the
    // last page needs, at least four, so that the names sort.
    static CQZ_String PagePictureName(int32_t page, int32_t pageCount);

private:
    // The chapter's layout and its own index of the page of all, or null.
    CQZ_VLayout* FindPage(int32_t page, int32_t& local) const;

    CQZ_UIDelegate mSilentDelegate;
    CQZ_UIDelegate* mDelegate;
    CQZ_Stream mBytes;
    CQZ_URL mURL;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mDocumentContext;
    std::vector<std::unique_ptr<CQZ_VView>> mViews;
    std::vector<std::unique_ptr<CQZ_VPane_S_Body>> mPanes;
    // What GetPagesSoFar reads while the chapters are laid out.
    std::atomic<int32_t> mPagesOfDoneChapters{0};
    std::atomic<CQZ_VLayout*> moRunningLayout{nullptr};
};
