// CQZ_HTMLDocumentHead: what the HEAD element of a document says: its title and its head tags.
#pragma once

#include "QZ_HTMLTag.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

// Holds the head tags in the order they were filed; the head owns them.
class CQZ_HTMLDocumentHead : public CQZ_Exportable
{
public:
    CQZ_HTMLDocumentHead() = default;
    CQZ_HTMLDocumentHead(const CQZ_HTMLDocumentHead&) = delete;
    CQZ_HTMLDocumentHead& operator=(const CQZ_HTMLDocumentHead&) = delete;

    const CQZ_String& GetTitle() const { return mTitle; }
    void SetTitle(const wchar_t* title) { mTitle = title; }

    // Takes ownership.
    void AddItem(CQZ_HTMLTag* tag) { mItems.Add(tag); }
    int32_t GetItemCount() const { return mItems.GetSize(); }
    CQZ_HTMLTag* GetItemAt(int32_t index) const { return mItems.GetAt(index); }
    // The first META whose "name", or else whose "http-equiv", equals the name ignoring case.
    CQZ_HTMLTag* FindMeta(const wchar_t* name) const;

private:
    CQZ_String mTitle;
    TQZ_ObjectArray<CQZ_HTMLTag> mItems{true};
};
