// CQZ_VPagedFile: reading, parsing, styling and paginating one file, and writing its pages as pictures.
#include "QZ_VPagedFile.h"

#include <vector>

#include "QZ_Content.h"
#include "QZ_File.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_VFrameContext.h"
#include "QZ_VLayout.h"
#include "QZ_VPageImage.h"
#include "QZ_VPane.h"

namespace {

// The page size of the default page class and the space a page-layout view keeps around it.
const CQZ_Point kViewSize(627, 807);

} // namespace

CQZ_VPagedFile::CQZ_VPagedFile(CQZ_UIDelegate* delegate)
    : mDelegate(delegate ? delegate : &mSilentDelegate), mDocumentContext(nullptr, mDelegate), mEditor(mDelegate)
{
    mDocumentContext.SetDocument(&mDocument);
    mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
    mView.SetVisibleRect(CQZ_Rect(0, 0, kViewSize.GetX(), kViewSize.GetY()));
}

CQZ_VPagedFile::~CQZ_VPagedFile() = default;

bool CQZ_VPagedFile::Read(const wchar_t* path)
{
    CQZ_File file;
    if (!file.Open(path, CQZ_File::kRead | CQZ_File::kShareRead | CQZ_File::kNotInherited))
        return false;
    const int32_t length = file.GetLength();
    mBytes.assign(static_cast<size_t>(length), '\0');
    int32_t done = 0;
    while (done < length) {
        const int32_t read = file.Read(&mBytes[done], length - done);
        if (read <= 0)
            return false;
        done += read;
    }
    return true;
}

bool CQZ_VPagedFile::Parse()
{
    CQZ_Stream stream;
    stream.OpenBuffer(mBytes.data(), static_cast<int32_t>(mBytes.size()));
    stream.SetEightBitInput(true);
    CQZ_Parser parser;
    parser.SetDocumentContext(&mDocumentContext);
    parser.Parse(stream, mDocument);
    std::string().swap(mBytes);
    return mDocument.GetContentCount() > 0;
}

bool CQZ_VPagedFile::Load(const wchar_t* path)
{
    CQZ_URL base;
    return mDocument.Load(CQZ_URL(path, true), base, mDocumentContext) && mDocument.GetContentCount() > 0;
}

// Blocks and paragraphs, without recursion: a document may nest as deep as its parser lets it.
void CQZ_VPagedFile::Style()
{
    if (mDocument.GetContentCount() == 0)
        return;
    CQZ_VFrameContext context(&mDocumentContext, false);
    context.SetFlag(CQZ_VFrameContext::kPaged, true);
    std::vector<CQZ_Content*> pending{mDocument.GetContentAt(0)};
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
    if (mDocument.GetContentCount() == 0)
        return 0;
    if (!mPane) {
        mPane.reset(new CQZ_VPane(&mEditor, mDocument.GetContentAt(0), &mView));
        mPane->GetLayout()->SetViewSize(kViewSize);
    }
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kFullLayout);
    update.SetDocumentContext(&mDocumentContext);
    mPane->GetLayout()->Update(update);
    return mPane->GetLayout()->GetPageCount();
}

CQZ_VLayout* CQZ_VPagedFile::GetLayout() const
{
    return mPane ? mPane->GetLayout() : nullptr;
}

int32_t CQZ_VPagedFile::WritePages(const wchar_t* folder, int32_t dotsPerInch)
{
    CQZ_VLayout* layout = GetLayout();
    if (!layout)
        return 0;
    CQZ_VPageImage image(dotsPerInch);
    int32_t written = 0;
    for (int32_t i = 0; i < layout->GetPageCount(); ++i) {
        CQZ_String path;
        path.Format(L"%s\\page-%03d.png", folder, i + 1);
        if (!image.Draw(*layout, i, &mDocumentContext) || !image.WritePNG(path.GetText()))
            break;
        ++written;
    }
    return written;
}
