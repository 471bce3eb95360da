// CQZ_VPagedFile: a page file read, parsed, styled and cut into pages as a page-layout view shows it, and its pages drawn into PNG files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VView.h"

class CQZ_VLayout;
class CQZ_VPane;

// The steps are separate so that each can be timed; each needs the one before. Nothing is fetched:
// the document context has no thread, so pictures and linked sheets stay unread. Messages of the
// layout go to the delegate given, or to a silent one.
class CQZ_VPagedFile
{
public:
    // The view's page: 612 by 792 points, as the default page class.
    explicit CQZ_VPagedFile(CQZ_UIDelegate* delegate = nullptr);
    ~CQZ_VPagedFile();
    CQZ_VPagedFile(const CQZ_VPagedFile&) = delete;
    CQZ_VPagedFile& operator=(const CQZ_VPagedFile&) = delete;

    // False when the file cannot be read.
    bool Read(const wchar_t* path);
    int64_t GetFileSize() const { return static_cast<int64_t>(mBytes.size()); }
    // Builds the document (its bytes read as 8-bit units) and frees the bytes; false without a body.
    bool Parse();
    // Reads and builds the document as the editor opens a page (CQZ_HTMLDocument::Load: its encoding,
    // the parser's switches and strict nesting), instead of Read and Parse; false without a body.
    bool Load(const wchar_t* path);
    CQZ_HTMLDocument& GetDocument() { return mDocument; }
    // Computes every element's style ahead of the layout, which would otherwise do it.
    void Style();
    // A full layout in page-layout view; the number of pages.
    int32_t Paginate();
    CQZ_VLayout* GetLayout() const;
    CQZ_DocumentContext& GetDocumentContext() { return mDocumentContext; }
    // Every page drawn at the resolution into FOLDER\page-NNN.png (numbered from 001); the number
    // of pages written, which stops at the first that fails.
    int32_t WritePages(const wchar_t* folder, int32_t dotsPerInch = 96);

private:
    CQZ_UIDelegate mSilentDelegate;
    CQZ_UIDelegate* mDelegate;
    std::string mBytes;
    CQZ_HTMLDocument mDocument;
    CQZ_DocumentContext mDocumentContext;
    CQZ_VEditor_S_Document mEditor;
    CQZ_VView mView;
    std::unique_ptr<CQZ_VPane> mPane;
};
