// The whole path of a page through the program, shared by the fuzzing harness and the tests of what it found.
#include "TestPagePath.h"

#include <cstdio>

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_VPageImage.h"
#include "QZ_VPagedFile.h"

namespace {

// Saves the document into the file and answers the bytes written; empty when the save failed.
std::string SaveAndRead(CQZ_HTMLDocument& document, const std::wstring& path, CQZ_DocumentContext& context)
{
    CQZ_URL base;
    // A failed save and a save that wrote no bytes both come back as an empty string.
    if (!document.Save(CQZ_URL(path.c_str(), true), base, context))
        return std::string();
    return QZ_ReadFileBytes(path);
}

} // namespace

int32_t CQZ_PagePathProgress::GetPagesSoFar() const
{
    // The lock stays held during the call into the paged file, so Finish cannot return, and the
    // file cannot go away after it, while the watchdog is still reading.
    std::lock_guard<std::mutex> hold(mLock);
    return mPaged ? mPaged->GetPagesSoFar() : mPages;
}

void CQZ_PagePathProgress::Start(const CQZ_VPagedFile* paged)
{
    std::lock_guard<std::mutex> hold(mLock);
    mPaged = paged;
    mPages = 0;
}

void CQZ_PagePathProgress::Finish(int32_t pages)
{
    std::lock_guard<std::mutex> hold(mLock);
    mPaged = nullptr;
    mPages = pages;
}

SQZ_PagePathResult QZ_RunPagePath(const std::string& page, const std::wstring& folder, int32_t pagesToDraw,
                                  CQZ_PagePathProgress* progress)
{
    // Clears the count left by the previous page, so that an early return below reports 0 pages.
    if (progress)
        progress->Finish(0);
    SQZ_PagePathResult result;
    const std::wstring input = folder + L"\\page.html";
    const std::wstring first = folder + L"\\first.html";
    const std::wstring second = folder + L"\\second.html";
    if (!QZ_WriteFileBytes(input, page))
        return result;
    CQZ_UIDelegate silent;
    CQZ_VPagedFile opened(&silent);
    result.mOpened = opened.Read(input.c_str());
    if (result.mOpened)
        opened.Parse();
    // The save runs even when Read failed, so an unopened page can still have both saves compared.
    result.mFirstSave = SaveAndRead(opened.GetDocument(), first, opened.GetDocumentContext());
    {
        // The save is opened as the editor opens it again.
        CQZ_VPagedFile reopened(&silent);
        if (!result.mFirstSave.empty() && reopened.Read(first.c_str())) {
            reopened.Parse();
            result.mSecondSave = SaveAndRead(reopened.GetDocument(), second, reopened.GetDocumentContext());
        }
    }
    // Two failed saves would compare equal, so an empty first save never counts as a fixed point.
    result.mFixedPoint = !result.mFirstSave.empty() && result.mFirstSave == result.mSecondSave;
    if (!result.mOpened)
        return result;
    opened.Style();
    if (progress)
        progress->Start(&opened);
    result.mPages = opened.Paginate();
    // Must come before this function returns: it drops the pointer to the local paged file and
    // keeps only the count.
    if (progress)
        progress->Finish(result.mPages);
    CQZ_VPageImage image(96);
    // With 3 pages and a limit of 10, 3 are drawn; a page that fails is skipped, leaving mDrawn
    // lower.
    for (int32_t i = 0; i < result.mPages && i < pagesToDraw; ++i) {
        if (opened.DrawPage(i, image))
            ++result.mDrawn;
    }
    return result;
}

std::string QZ_ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    char piece[65536];
    // A file of 150000 bytes arrives as 65536, 65536 and 18928, then a count of 0 ends the loop.
    for (size_t count; (count = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, count);
    std::fclose(file);
    return bytes;
}

bool QZ_WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also flushes
    // buffered bytes, so its failure means a failed write.
    return std::fclose(file) == 0 && written;
}
