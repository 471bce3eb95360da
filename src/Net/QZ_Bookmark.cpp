// The bookmark record and its tree: copying, children, keys, filters, sorting, and shortcut names.
#include "QZ_Bookmark.h"


CQZ_Bookmark::CQZ_Bookmark() : mKey(0), mFlags(0), mState(0), mChildren(true) {}

CQZ_Bookmark::CQZ_Bookmark(bool folder) : CQZ_Bookmark()
{
    SetFolder(folder);
}

CQZ_Bookmark::CQZ_Bookmark(const CQZ_URL& url) : CQZ_Bookmark(url.IsFolder())
{
    mURL = url;
    UpdateTitleFromURL();
}

CQZ_Bookmark::CQZ_Bookmark(const CQZ_Bookmark& other) : CQZ_Bookmark()
{
    CopyFrom(other);
}

CQZ_Bookmark& CQZ_Bookmark::operator=(const CQZ_Bookmark& other)
{
    if (this != &other) {
        Clear();
        DeleteAllChildren();
        CopyFrom(other);
    }
    return *this;
}

CQZ_Bookmark::~CQZ_Bookmark()
{
    DeleteAllChildren();
}

void CQZ_Bookmark::CopyFrom(const CQZ_Bookmark& other)
{
    mKey = other.mKey;
    mFlags = other.mFlags;
    mState = other.mState;
    mTitle = other.mTitle;
    mURL = other.mURL;
    mFileInfo.Assign(other.mFileInfo);
    mKindText = other.mKindText;
    mDocumentTarget = other.mDocumentTarget;
    other.mChildren.ForEach([this](CQZ_Bookmark* child) { mChildren.Add(child->Clone()); });
}

void CQZ_Bookmark::Clear()
{
    SetListed(false);
    mTitle.Empty();
    mURL.Clear();
    mDocumentTarget = CQZ_DocumentTarget();
    if (IsFolder())
        DeleteAllChildren();
}

void CQZ_Bookmark::SetFolder(bool folder)
{
    mFlags = static_cast<uint8_t>(folder ? (mFlags | kFolder) : (mFlags & ~kFolder));
}

void CQZ_Bookmark::SetListed(bool listed)
{
    mState = static_cast<uint8_t>(listed ? (mState | kListed) : (mState & ~kListed));
}

void CQZ_Bookmark::AppendDescription(CQZ_String& text) const
{
    CQZ_String display;
    mURL.GetDisplayText(display);
    text.Append(display);
    const CQZ_FileName* leaf = mURL.GetLastSegment();
    if (leaf && leaf->GetBase().EqualNoCase(mTitle))
        return;
    text.AppendWide(L" <");
    text.Append(mTitle);
    text.AppendChar(L'>');
}

CQZ_Bookmark* CQZ_Bookmark::RemoveChild(int32_t index)
{
    CQZ_Bookmark* child = mChildren.GetAt(index);
    mChildren.RemoveAt(index);
    return child;
}

void CQZ_Bookmark::DeleteChild(int32_t index)
{
    delete RemoveChild(index);
}

void CQZ_Bookmark::DeleteAllChildren()
{
    while (GetChildCount() > 0)
        DeleteChild(0);
}

void CQZ_Bookmark::TrimTo(int32_t count)
{
    for (int32_t i = GetChildCount() - 1; i >= count && i >= 0; --i)
        DeleteChild(i);
}

void CQZ_Bookmark::AddUnique(const CQZ_Bookmark& bookmark, int32_t maximum)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        if (GetChild(i)->mURL.EqualsText(bookmark.mURL))
            return;
    if (maximum >= 1 && GetChildCount() >= maximum)
        DeleteChild(maximum - 1);
    AddChild(bookmark.Clone());
}

CQZ_Bookmark* CQZ_Bookmark::FindByKey(uintptr_t key)
{
    if (mKey == key)
        return this;
    for (int32_t i = 0; i < GetChildCount(); ++i)
        if (CQZ_Bookmark* found = GetChild(i)->FindByKey(key))
            return found;
    return nullptr;
}

void CQZ_Bookmark::AssignKeys(uintptr_t& counter)
{
    mChildren.ForEach([&counter](CQZ_Bookmark* child) { child->AssignKeys(counter); });
    mKey = counter++;
}

void CQZ_Bookmark::KeepOnlySiteDatabases()
{
    RemoveLeavesWhere(false);
}

void CQZ_Bookmark::RemoveSiteDatabases()
{
    RemoveLeavesWhere(true);
}

void CQZ_Bookmark::RemoveLeavesWhere(bool siteDatabases)
{
    for (int32_t i = GetChildCount() - 1; i >= 0; --i) {
        CQZ_Bookmark* child = GetChild(i);
        if (child->IsFolder())
            child->RemoveLeavesWhere(siteDatabases);
        else if (child->mURL.IsSiteDatabase() == siteDatabases)
            DeleteChild(i);
    }
}

// Whether this bookmark, standing earlier, already comes before `later`.
bool CQZ_Bookmark::IsBefore(const CQZ_Bookmark& later, int32_t kind) const
{
    switch (kind) {
    case kSortByURL:
        return mURL.GetText().CompareNoCase(later.mURL.GetText()) < 0;
    case kSortByCreation:
        return mFileInfo.IsCreatedAfter(later.mFileInfo);
    case kSortByLastWrite:
        return mFileInfo.IsNewerThan(later.mFileInfo);
    case kSortByTitle:
        return mTitle.CompareNoCase(later.mTitle) < 0;
    default:
        return false;
    }
}

void CQZ_Bookmark::Sort(int32_t kind)
{
    SortChildren(kind);
    mChildren.ForEach([kind](CQZ_Bookmark* child) {
        if (child->IsFolder())
            child->Sort(kind);
    });
}

// Gaps 1, 4, 13, 40 ..., the first the largest not above the count; equal elements move past
// each other.
void CQZ_Bookmark::SortChildren(int32_t kind)
{
    const int32_t count = GetChildCount();
    CQZ_PointerArray& slots = mChildren;
    int32_t gap = 1;
    while (gap * 3 + 1 <= count)
        gap = gap * 3 + 1;
    for (; gap > 0; gap /= 3) {
        for (int32_t i = gap; i < count; ++i) {
            void* moving = slots[i];
            CQZ_Bookmark* bookmark = mChildren.GetAt(i);
            int32_t j = i;
            for (; j >= gap && !mChildren.GetAt(j - gap)->IsBefore(*bookmark, kind); j -= gap)
                slots[j] = slots[j - gap];
            slots[j] = moving;
        }
    }
}

namespace {

bool IsForbiddenInFileName(wchar_t c)
{
    return c < 0x20 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
        c == L'>' || c == L'|';
}

bool IsTrimmedFromFileName(wchar_t c)
{
    return c == L'.' || c == L' ';
}

CQZ_String TrimDotsAndBlanks(const CQZ_String& name)
{
    int32_t first = 0;
    int32_t end = name.GetLength();
    while (first < end && IsTrimmedFromFileName(name[first]))
        ++first;
    while (end > first && IsTrimmedFromFileName(name[end - 1]))
        --end;
    return name.Mid(first, end - first);
}

// Windows opens the device for these names whatever extension follows them.
bool IsDeviceName(const CQZ_String& name)
{
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    static const wchar_t* const kNumbered[] = {L"COM", L"LPT"};
    int32_t dot = name.Find(L'.');
    CQZ_String stem = dot >= 0 ? name.Left(dot) : name;
    while (!stem.IsEmpty() && stem[stem.GetLength() - 1] == L' ')
        stem = stem.Left(stem.GetLength() - 1);
    for (const wchar_t* device : kDevices)
        if (stem.EqualNoCase(device))
            return true;
    if (stem.GetLength() == 4 && stem[3] >= L'1' && stem[3] <= L'9')
        for (const wchar_t* device : kNumbered)
            if (stem.Left(3).EqualNoCase(device))
                return true;
    return false;
}

bool StartsWithURLKey(const wchar_t* line, int32_t length)
{
    return length >= 4 && CQZ_String(line, 4).EqualNoCase(L"URL=");
}

} // namespace

CQZ_String QZ_MakeShortcutFileName(const CQZ_String& title)
{
    CQZ_String name;
    for (int32_t i = 0; i < title.GetLength(); ++i)
        name.AppendChar(IsForbiddenInFileName(title[i]) ? L'_' : title[i]);
    name = TrimDotsAndBlanks(name);
    if (name.GetLength() > kQZ_MaxShortcutNameLength)
        name = TrimDotsAndBlanks(name.Left(kQZ_MaxShortcutNameLength));
    if (IsDeviceName(name))
        name = QZ_ConcatStringWide(CQZ_String(L"_"), name);
    if (name.IsEmpty())
        name = L"Untitled";
    return name;
}

bool QZ_FindShortcutURL(const CQZ_String& text, CQZ_String& url)
{
    const wchar_t* p = text;
    const wchar_t* end = p + text.GetLength();
    bool firstLine = true;
    while (p < end) {
        const wchar_t* lineEnd = p;
        while (lineEnd < end && *lineEnd != L'\n')
            ++lineEnd;
        int32_t length = static_cast<int32_t>(lineEnd - p);
        if (length > 0 && p[length - 1] == L'\r')
            --length;
        if (!firstLine && StartsWithURLKey(p, length)) {
            url = CQZ_String(p + 4, length - 4);
            return true;
        }
        firstLine = false;
        p = lineEnd + 1;
    }
    return false;
}
