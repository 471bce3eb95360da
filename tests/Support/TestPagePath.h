// QZ_RunPagePath: a page taken through the whole path the program takes it: opened, saved, the save opened and saved again, laid out and drawn.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class CQZ_VPagedFile;

struct SQZ_PagePathResult
{
    // The page had a body to lay out.
    bool mOpened = false;
    // The second save holds the same bytes as the first: a saved page reads back as itself.
    bool mFixedPoint = false;
    int32_t mPages = 0;
    int32_t mDrawn = 0;
    std::string mFirstSave;
    std::string mSecondSave;
};

// How far the page path has come, read by a watchdog on another thread: a long run of pages is
// work done, not a hang.
class CQZ_PagePathProgress
{
public:
    // The pages laid out so far of the page being run (0 before its layout starts).
    int32_t GetPagesSoFar() const;

    void Start(const CQZ_VPagedFile* paged);
    void Finish(int32_t pages);

private:
    mutable std::mutex mLock;
    const CQZ_VPagedFile* mPaged = nullptr;
    int32_t mPages = 0;
};

// The page is written into the folder (which must exist) as "page.html" and opened as the editor
// opens a file; it is saved as "first.html", which is opened the same way and saved as "second.html";
// then the opened page is laid out in page-layout view and its first `pagesToDraw` pages are drawn at
// 96 dpi. Messages go nowhere. The progress, when given, follows the layout.
SQZ_PagePathResult QZ_RunPagePath(const std::string& page, const std::wstring& folder, int32_t pagesToDraw,
                                  CQZ_PagePathProgress* progress = nullptr);

// Whole files without the test framework, so that the fuzzing harness shares them: the bytes, empty
// when the file cannot be read; whether every byte was written.
std::string QZ_ReadFileBytes(const std::wstring& path);
bool QZ_WriteFileBytes(const std::wstring& path, const std::string& bytes);
