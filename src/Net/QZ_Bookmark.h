// CQZ_Bookmark: a URL with a title, a tree of them, and the Internet shortcut files they are kept in.
//
// Folders are kept on disk as ".url" files in the ANSI code page; characters the code page lacks and line ends
// are percent-encoded, and a title becomes one safe file-name component (QZ_MakeShortcutFileName), so nothing is
// written outside the folder. Reading takes the first line after the first that begins with "URL=", as Windows
// writes them.
#pragma once

#include <cstdint>

#include "QZ_DocumentTarget.h"
#include "QZ_FileInfo.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_URL.h"

// A leaf names one URL; a folder owns its children. Folders are stored on disk as folders of
// ".url" files, one per leaf, readable by other Windows programs.
class CQZ_Bookmark : public CQZ_CloneableExportable
{
public:
    enum : uint8_t { kFolder = 0x80, kUserFlags = 0x7F };
    enum : uint8_t { kListed = 0x01 };
    enum SortKind : int32_t { kSortByURL = 1, kSortByCreation = 2, kSortByLastWrite = 3, kSortByTitle = 4 };

    CQZ_Bookmark();
    explicit CQZ_Bookmark(bool folder);
    explicit CQZ_Bookmark(const CQZ_URL& url);
    CQZ_Bookmark(const CQZ_Bookmark& other);
    CQZ_Bookmark& operator=(const CQZ_Bookmark& other);
    ~CQZ_Bookmark() override;

    CQZ_Bookmark* Clone() const override { return new CQZ_Bookmark(*this); }
    void Clear();

    const CQZ_URL& GetURL() const { return mURL; }
    CQZ_URL& GetURL() { return mURL; }
    void SetURL(const CQZ_URL& url) { mURL = url; }
    const CQZ_String& GetTitle() const { return mTitle; }
    void SetTitle(const wchar_t* title) { mTitle = title; }
    void UpdateTitleFromURL() { mURL.GetTitle(mTitle); }
    const CQZ_FileInfo& GetFileInfo() const { return mFileInfo; }
    CQZ_FileInfo& GetFileInfo() { return mFileInfo; }
    uintptr_t GetKey() const { return mKey; }
    void SetKey(uintptr_t key) { mKey = key; }
    uint8_t GetFlags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }
    bool IsFolder() const { return (mFlags & kFolder) != 0; }
    void SetFolder(bool folder);
    bool IsListed() const { return (mState & kListed) != 0; }
    void SetListed(bool listed);
    // Where in the document an open request goes (a pending scroll position).
    const CQZ_DocumentTarget& GetDocumentTarget() const { return mDocumentTarget; }
    void SetDocumentTarget(const CQZ_DocumentTarget& target) { mDocumentTarget = target; }
    const CQZ_String& GetKindText() const { return mKindText; }
    void SetKindText(const wchar_t* kind) { mKindText = kind; }

    // The URL's display text, then " <title>" unless the title is the leaf's own name.
    void AppendDescription(CQZ_String& text) const;

    int32_t GetChildCount() const { return mChildren.GetSize(); }
    CQZ_Bookmark* GetChild(int32_t index) const { return mChildren.GetAt(index); }
    void AddChild(CQZ_Bookmark* child) { mChildren.Add(child); }
    // Takes the child out without deleting it.
    CQZ_Bookmark* RemoveChild(int32_t index);
    void DeleteChild(int32_t index);
    void DeleteAllChildren();
    // Deletes the children from the last down to index `count`.
    void TrimTo(int32_t count);

    // Appends a copy unless a child has the same URL text; a folder holding `maximum` children
    // or more first loses the one at index maximum - 1.
    void AddUnique(const CQZ_Bookmark& bookmark, int32_t maximum);
    // This bookmark or its first descendant (depth first) with the key, or null.
    CQZ_Bookmark* FindByKey(uintptr_t key);
    // Keys from the running counter, children before their folder.
    void AssignKeys(uintptr_t& counter);
    void KeepOnlySiteDatabases();
    void RemoveSiteDatabases();
    // A Shell sort of the children, then of every folder child's, by one of the sort kinds;
    // any other kind moves every element it compares.
    void Sort(int32_t kind);

    // A shortcut file's URL: true when the file has a line after its first that begins with
    // "URL=" (in any case).
    bool ReadShortcutFile(const wchar_t* path);
    // The ".url" files and sub-folders of a folder become children; false only when the folder
    // cannot be enumerated.
    bool ReadFolder(const wchar_t* path);
    // One ".url" file per leaf and one folder per folder child, named after the titles, last
    // child first; stops at the first leaf whose file cannot be made.
    void WriteShortcutFiles(const wchar_t* path) const;

private:
    void CopyFrom(const CQZ_Bookmark& other);
    void RemoveLeavesWhere(bool siteDatabases);
    bool IsBefore(const CQZ_Bookmark& later, int32_t kind) const;
    void SortChildren(int32_t kind);
    bool WriteShortcutFile(const wchar_t* path) const;

    CQZ_URL mURL;
    CQZ_FileInfo mFileInfo;
    CQZ_String mTitle;
    uintptr_t mKey;
    uint8_t mFlags;
    uint8_t mState;
    TQZ_ObjectArray<CQZ_Bookmark> mChildren; // owning
    CQZ_String mKindText;
    CQZ_DocumentTarget mDocumentTarget;
};

// A title as one file-name component inside a folder: no separators, wildcards, controls, device
// names or names that climb out; never empty and at most kQZ_MaxShortcutNameLength units.
inline constexpr int32_t kQZ_MaxShortcutNameLength = 200;
CQZ_String QZ_MakeShortcutFileName(const CQZ_String& title);
// The URL text of a shortcut file: the first line after the first that begins with "URL=".
bool QZ_FindShortcutURL(const CQZ_String& text, CQZ_String& url);
