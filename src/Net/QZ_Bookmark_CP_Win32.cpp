// The bookmark's shortcut files and folders on disk, in the ANSI code page as other programs write them.
#include "QZ_Bookmark.h"

#include <cstdio>
#include <string>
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

bool ReadTextFile(const wchar_t* path, CQZ_String& text)
{
    FILE* file = QP_FOpen(path, L"rb");
    if (!file)
        return false;
    CQZ_FileCloser closer(file);
    std::string bytes;
    char piece[4096];
    for (size_t count; (count = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, count);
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
            CQZ_String text;
            CQZ_String url;
            if (!ReadTextFile(entryPath, text) || !QZ_FindShortcutURL(text, url))
                continue;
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
