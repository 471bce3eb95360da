// The string list's search, removal, sort and its split and join with backslash escapes.
#include "QZ_StringList.h"

#include <cwchar>

#include "QZ_Stream.h"

CQZ_StringList::CQZ_StringList() : CQZ_PointerArray(true) {}

CQZ_StringList::CQZ_StringList(const CQZ_StringList& other) : CQZ_PointerArray(other) {}

CQZ_StringList& CQZ_StringList::operator=(const CQZ_StringList& other)
{
    Assign(other);
    return *this;
}

void CQZ_StringList::Assign(const CQZ_StringList& other)
{
    CQZ_PointerArray::operator=(other);
}

CQZ_StringList::Item* CQZ_StringList::Add(const wchar_t* text)
{
    auto* item = new Item(CQZ_String(text));
    CQZ_PointerArray::Add(item);
    return item;
}

template <typename Equal>
CQZ_StringList::Item* CQZ_StringList::FindWith(const wchar_t* text, Equal equal) const
{
    const wchar_t* wanted = text ? text : L"";
    for (int32_t i = 0; i < GetSize(); ++i)
        if (equal(GetItem(i)->mText, wanted))
            return GetItem(i);
    return nullptr;
}

namespace {
bool EqualExact(const CQZ_String& a, const wchar_t* b) { return a == b; }
bool EqualIgnoringCase(const CQZ_String& a, const wchar_t* b) { return a.EqualNoCase(b); }
} // namespace

CQZ_StringList::Item* CQZ_StringList::Find(const wchar_t* text) const
{
    return FindWith(text, EqualExact);
}

CQZ_StringList::Item* CQZ_StringList::FindNoCase(const wchar_t* text) const
{
    return FindWith(text, EqualIgnoringCase);
}

CQZ_StringList::Item* CQZ_StringList::AddUnique(const wchar_t* text)
{
    if (Item* existing = Find(text))
        return existing;
    Add(text);
    return nullptr;
}

CQZ_StringList::Item* CQZ_StringList::AddUniqueNoCase(const wchar_t* text)
{
    if (Item* existing = FindNoCase(text))
        return existing;
    Add(text);
    return nullptr;
}

void CQZ_StringList::AddAllUnique(const CQZ_StringList& other)
{
    for (int32_t i = 0; i < other.GetSize(); ++i)
        AddUnique(other.GetText(i));
}

template <typename Equal>
void CQZ_StringList::RemoveWith(const wchar_t* text, Equal equal)
{
    const wchar_t* wanted = text ? text : L"";
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        Item* item = GetItem(i);
        if (equal(item->mText, wanted)) {
            RemoveAt(i, 1);
            if (OwnsElements())
                delete item;
        }
    }
}

void CQZ_StringList::Remove(const wchar_t* text)
{
    RemoveWith(text, EqualExact);
}

void CQZ_StringList::RemoveNoCase(const wchar_t* text)
{
    RemoveWith(text, EqualIgnoringCase);
}

void CQZ_StringList::TruncateTo(int32_t count)
{
    if (count < 0)
        count = 0;
    while (GetSize() > count) {
        Item* first = GetItem(0);
        RemoveAt(0, 1);
        if (OwnsElements())
            delete first;
    }
}

void CQZ_StringList::SortNoCase()
{
    Sort([](const void* a, const void* b) {
        return static_cast<const Item*>(a)->mText.CompareNoCase(static_cast<const Item*>(b)->mText);
    });
}

void CQZ_StringList::AppendPiece(const CQZ_String& piece, bool allowDuplicates)
{
    if (allowDuplicates || !Find(piece))
        Add(piece);
}

void CQZ_StringList::Split(const wchar_t* text, const wchar_t* separators, bool allowDuplicates)
{
    if (!separators)
        return;
    RemoveAll();
    if (!text || !*text)
        return;
    CQZ_String piece;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\\') {
            if (p[1] == 0)
                break;
            piece.AppendChar(*++p);
        } else if (std::wcschr(separators, *p)) {
            AppendPiece(piece, allowDuplicates);
            piece.Empty();
        } else {
            piece.AppendChar(*p);
        }
    }
    if (!piece.IsEmpty())
        AppendPiece(piece, allowDuplicates);
}

void CQZ_StringList::WriteJoined(CQZ_Stream& stream, wchar_t separator) const
{
    for (int32_t i = 0; i < GetSize(); ++i) {
        if (i > 0)
            stream.WriteChar(separator);
        for (const wchar_t* p = GetText(i); *p; ++p) {
            if (*p == separator || *p == L'\\')
                stream.WriteChar(L'\\');
            stream.WriteChar(*p);
        }
    }
}

void CQZ_StringList::Join(CQZ_String& out, wchar_t separator) const
{
    CQZ_Stream stream;
    stream.OpenMemory();
    WriteJoined(stream, separator);
    stream.ReadAll(out);
}

void CQZ_StringList::LoadFromText(const wchar_t* text, const wchar_t* separators, bool allowDuplicates)
{
    RemoveAll();
    if (text)
        Split(text, separators, allowDuplicates);
}
