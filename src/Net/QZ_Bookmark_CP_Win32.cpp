// The bookmark's shortcut files and folders on disk, in the ANSI code page as other programs write them.
#include "QZ_Bookmark.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "QP_APIShim.h"
#include "QZ_PercentEncode.h"

namespace {

// Closes a C library file on every path out of a block.
class CQZ_FileCloser
{
public:
    explicit CQZ_FileCloser(FILE* file) : mFile(file) {}
    ~CQZ_FileCloser()
    {
        if (mFile)
            std::fclose(mFile);
    }
    CQZ_FileCloser(const CQZ_FileCloser&) = delete;
    CQZ_FileCloser& operator=(const CQZ_FileCloser&) = delete;

private:
    FILE* mFile;
};

// Closes a file handle on every path out of a block.
class CQZ_HandleCloser
{
public:
    explicit CQZ_HandleCloser(HANDLE handle) : mHandle(handle) {}
    ~CQZ_HandleCloser() { CloseHandle(mHandle); }
    CQZ_HandleCloser(const CQZ_HandleCloser&) = delete;
    CQZ_HandleCloser& operator=(const CQZ_HandleCloser&) = delete;

private:
    HANDLE mHandle;
};

// A shortcut file is a few hundred bytes and a menu reads hundreds of them: one read that comes back
// short is the end of the file, so a small file costs an open, one read and a close.
bool ReadTextFile(const wchar_t* path, CQZ_String& text)
{
    HANDLE file = QP_CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CQZ_HandleCloser closer(file);
    std::string bytes;
    char piece[4096];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file, piece, sizeof piece, &count, nullptr))
            return false;
        bytes.append(piece, count);
        if (count < sizeof piece)
            break;
    }
    text.Empty();
    if (bytes.empty())
        return true;
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wchar_t* units = text.GetBuffer(length);
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), units, length);
    text.ReleaseBuffer(length);
    return true;
}

// A character the ANSI code page has no byte sequence of its own for.
bool IsMissingFromCodePage(uint32_t codePoint, void*)
{
    if (codePoint < 0x20 || codePoint == 0x7F || codePoint >= 0x10000)
        return true;
    if (codePoint < 0x80)
        return false;
    wchar_t unit = static_cast<wchar_t>(codePoint);
    char bytes[8];
    BOOL usedDefault = FALSE;
    int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, sizeof bytes, nullptr, &usedDefault);
    return count <= 0 || usedDefault;
}

std::string ToCodePage(const CQZ_String& text)
{
    if (text.IsEmpty())
        return std::string();
    int count = WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string bytes(count > 0 ? count : 0, '\0');
    if (count > 0)
        WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), &bytes[0], count, nullptr, nullptr);
    return bytes;
}

CQZ_String JoinPath(const wchar_t* folder, const CQZ_String& name)
{
    CQZ_String path(folder);
    path.AppendChar(L'\\');
    path.Append(name);
    return path;
}

bool EndsWithShortcutExtension(const wchar_t* name)
{
    int32_t length = QZ_TextLength(name);
    return length >= 4 && CQZ_String(name + length - 4) == L".url";
}

// Every opening of a bookmark menu reads its folder again, so that changes made elsewhere show at
// once, and under Wine an open, a read and a close cost far more than the rest of a menu's fill. A
// shortcut file whose write time and size are those of an earlier read gives that read's URL without
// being opened. A file written in the last seconds is not kept: its next write could fall in the same
// tick of the file system's clock with the same size, and would then not be seen.
class CQZ_ShortcutCache
{
public:
    static CQZ_ShortcutCache& Get()
    {
        static CQZ_ShortcutCache cache;
        return cache;
    }

    bool Find(const CQZ_String& path, const WIN32_FIND_DATAW& found, CQZ_String& url)
    {
        std::lock_guard<std::mutex> hold(mLock);
        auto entry = mEntries.find(std::wstring(path.GetText(), path.GetLength()));
        if (entry == mEntries.end() || !entry->second.Matches(found))
            return false;
        url = entry->second.mURL;
        return true;
    }

    void Keep(const CQZ_String& path, const WIN32_FIND_DATAW& found, const CQZ_String& url)
    {
        if (!IsSettled(found.ftLastWriteTime))
            return;
        std::lock_guard<std::mutex> hold(mLock);
        if (mEntries.size() >= kMostEntries)
            mEntries.clear();
        mEntries[std::wstring(path.GetText(), path.GetLength())] = SEntry{found.ftLastWriteTime, found.nFileSizeHigh,
                                                                           found.nFileSizeLow, url};
    }

private:
    static constexpr size_t kMostEntries = 20000;
    static constexpr uint64_t kSettledAfter = 2 * 10000000ULL; // two seconds, in 100 ns units

    struct SEntry {
        FILETIME mWritten;
        DWORD mSizeHigh;
        DWORD mSizeLow;
        CQZ_String mURL;

        bool Matches(const WIN32_FIND_DATAW& found) const
        {
            return CompareFileTime(&mWritten, &found.ftLastWriteTime) == 0 && mSizeHigh == found.nFileSizeHigh &&
                   mSizeLow == found.nFileSizeLow;
        }
    };

    static uint64_t Ticks(const FILETIME& time) { return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

    static bool IsSettled(const FILETIME& written)
    {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        return Ticks(written) + kSettledAfter < Ticks(now);
    }

    std::mutex mLock;
    std::unordered_map<std::wstring, SEntry> mEntries;
};

} // namespace

bool CQZ_Bookmark::ReadShortcutFile(const wchar_t* path)
{
    CQZ_String text;
    CQZ_String url;
    if (!ReadTextFile(path, text) || !QZ_FindShortcutURL(text, url))
        return false;
    mURL.SetText(url);
    SetFolder(false);
    UpdateTitleFromURL();
    return true;
}

bool CQZ_Bookmark::ReadFolder(const wchar_t* path)
{
    SetListed(true);
    WIN32_FIND_DATAW found;
    HANDLE search = QP_FindFirstFile(JoinPath(path, L"*"), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool read = true;
    do {
        const wchar_t* name = found.cFileName;
        if (CQZ_String(name) == L"." || CQZ_String(name) == L"..")
            continue;
        CQZ_String entryPath = JoinPath(path, name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            auto* folder = new CQZ_Bookmark(true);
            folder->SetTitle(name);
            AddChild(folder);
            read = folder->ReadFolder(entryPath);
        } else if (EndsWithShortcutExtension(name)) {
            CQZ_String url;
            if (!CQZ_ShortcutCache::Get().Find(entryPath, found, url)) {
                CQZ_String text;
                if (!ReadTextFile(entryPath, text) || !QZ_FindShortcutURL(text, url))
                    continue;
                CQZ_ShortcutCache::Get().Keep(entryPath, found, url);
            }
            auto* leaf = new CQZ_Bookmark;
            leaf->mTitle = CQZ_String(name, QZ_TextLength(name) - 4);
            leaf->mFileInfo.SetTimes(found);
            leaf->mURL.SetText(url);
            AddChild(leaf);
        }
    } while (read && QP_FindNextFile(search, &found));
    bool ended = read && GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    return ended;
}

void CQZ_Bookmark::WriteShortcutFiles(const wchar_t* path) const
{
    for (int32_t i = GetChildCount() - 1; i >= 0; --i) {
        const CQZ_Bookmark* child = GetChild(i);
        CQZ_String childPath = JoinPath(path, QZ_MakeShortcutFileName(child->mTitle));
        if (child->IsFolder()) {
            QP_CreateDirectory(childPath, nullptr);
            child->WriteShortcutFiles(childPath);
        } else if (!child->WriteShortcutFile(QZ_ConcatStringWide(childPath, L".url"))) {
            return;
        }
    }
}

bool CQZ_Bookmark::WriteShortcutFile(const wchar_t* path) const
{
    FILE* file = QP_FOpen(path, L"wb");
    if (!file)
        return false;
    CQZ_FileCloser closer(file);
    const CQZ_String& text = mURL.GetText();
    CQZ_String lines(L"[InternetShortcut]\r\nURL=");
    QZ_AppendPercentEncoded(lines, text, text.GetLength(), IsMissingFromCodePage, nullptr);
    lines.AppendWide(L"\r\n");
    std::string bytes = ToCodePage(lines);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}
