// CQZ_FrameItem: the frame-set tree of a frame-set document: framesets with their sizes, and frames.
//
// Frame sets: what a frame does with documents and saves (look-up by URL, unique files, "src" rewritten by a save
// and written by the save rules) sits in src/Core/Editor (QZ_FrameItem_C_Documents.cpp), where the editor's frame
// look-up and FileExists live. While a frame writes its tag, the export context's attribute filter asks the
// context's current frame item about each attribute. A new frame's file name keeps only what is a plain file name in
// the document's folder; URL-ending "#" and "%" go too.
#pragma once

#include <cstdint>

#include "QZ_CSSValue.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_ContentNotification;
class CQZ_ContentPathCursor;
class CQZ_DocumentContext;
class CQZ_HTMLTag;
class CQZ_IntArray;
class CQZ_ParserMessages;
class CQZ_StringList;
class CQZ_URL;

// Each item keeps its HTML tag, so that attributes the editor does not know survive a save.
class CQZ_FrameItem : public CQZ_CloneableExportable
{
public:
    // The notification that collects the names of frames, offered as link targets, into the name list.
    static constexpr int32_t kCollectFrameNamesKind = 19;

    CQZ_FrameItem() = default;
    CQZ_FrameItem(const CQZ_FrameItem& other);
    CQZ_FrameItem& operator=(const CQZ_FrameItem&) = delete;
    ~CQZ_FrameItem() override;

    CQZ_FrameItem* Clone() const override { return new CQZ_FrameItem(*this); }
    virtual bool IsFrameSet() const { return false; }
    virtual bool IsFrame() const { return false; }
    virtual const wchar_t* GetTagName() const { return L"<should not be seen>"; }
    virtual CQZ_FrameItem* FindFrameForURL(const CQZ_DocumentContext& context, const CQZ_URL& url);
    virtual void ParseSizes(CQZ_ParserMessages& messages);
    virtual void SetDefaultSaveMethod() {}
    virtual CQZ_FrameItem* FindAtPath(CQZ_ContentPathCursor& cursor);
    virtual CQZ_FrameItem* FindInsertionPoint(CQZ_ContentPathCursor& cursor);
    virtual CQZ_FrameItem* FirstFrame() { return nullptr; }
    virtual void Notify(CQZ_ContentNotification& notification);
    virtual void NotifyChildren(CQZ_ContentNotification& notification);
    virtual bool ExportAttribute(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value);

    // The tag object, made with the item's tag name on first use.
    CQZ_HTMLTag* GetTag();
    // Takes the tag the item was read from.
    void SetTag(CQZ_HTMLTag* tag);
    CQZ_FrameItem* GetParent() const { return moParent; }
    void SetParent(CQZ_FrameItem* parent) { moParent = parent; }
    // Appends the item's index in each ancestor, from the top.
    void GetPath(CQZ_IntArray& path) const;
    // The topmost ancestor when it is a frameset, else null.
    CQZ_FrameItem* GetRoot();
    void NotifyKind19(CQZ_StringList& names);

protected:
    CQZ_HTMLTag* mTag = nullptr;

private:
    CQZ_FrameItem* moParent = nullptr;
};

class CQZ_FrameItem_S_Frame : public CQZ_FrameItem
{
public:
    void Export(CQZ_ExportContext& context) override;
    CQZ_FrameItem_S_Frame* Clone() const override { return new CQZ_FrameItem_S_Frame(*this); }
    bool IsFrame() const override { return true; }
    const wchar_t* GetTagName() const override { return L"frame"; }
    CQZ_FrameItem* FindFrameForURL(const CQZ_DocumentContext& context, const CQZ_URL& url) override;
    void SetDefaultSaveMethod() override;
    void Notify(CQZ_ContentNotification& notification) override;
    bool ExportAttribute(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;

    void GetSrcURL(CQZ_URL& url);
    void SetSrcURL(const CQZ_URL& url);
    // Gives a new frame a file of its own in the document's folder, named after the frame.
    void MakeUniqueSrc(const CQZ_DocumentContext& context);

private:
    void RefreshSrc(CQZ_ContentNotification& notification);
};

class CQZ_FrameItem_S_FrameSet : public CQZ_FrameItem
{
public:
    CQZ_FrameItem_S_FrameSet();
    CQZ_FrameItem_S_FrameSet(const CQZ_FrameItem_S_FrameSet& other);

    void Export(CQZ_ExportContext& context) override;
    CQZ_FrameItem_S_FrameSet* Clone() const override { return new CQZ_FrameItem_S_FrameSet(*this); }
    bool IsFrameSet() const override { return true; }
    const wchar_t* GetTagName() const override { return L"frameset"; }
    CQZ_FrameItem* FindFrameForURL(const CQZ_DocumentContext& context, const CQZ_URL& url) override;
    void ParseSizes(CQZ_ParserMessages& messages) override;
    CQZ_FrameItem* FindAtPath(CQZ_ContentPathCursor& cursor) override;
    CQZ_FrameItem* FindInsertionPoint(CQZ_ContentPathCursor& cursor) override;
    CQZ_FrameItem* FirstFrame() override;
    void NotifyChildren(CQZ_ContentNotification& notification) override;

    int32_t GetChildCount() const { return mChildren.GetSize(); }
    CQZ_FrameItem* GetChild(int32_t index) const { return mChildren.GetAt(index); }
    int32_t IndexOf(const CQZ_FrameItem* child) const;
    void AddChild(CQZ_FrameItem* item);
    // Splits the size at the index in two halves, one for the new item.
    void InsertChild(int32_t index, CQZ_FrameItem* item);
    void ReplaceChild(int32_t index, CQZ_FrameItem* item);
    // Shares the removed item's size out among the others.
    void RemoveChild(int32_t index);

    bool HasRows() const { return mRows; }
    int32_t GetSizeCount() const { return mSizes.GetSize(); }
    CQZ_CSSValue* GetSize(int32_t index) const { return mSizes.GetAt(index); }
    CQZ_String GetSizesText();
    void SetSizesText(const wchar_t* text);
    void WriteRowsCols();

private:
    const wchar_t* GetSizesAttribute() const;
    void SplitSizes(const wchar_t* text);

    TQZ_ObjectArray<CQZ_FrameItem> mChildren;
    TQZ_ObjectArray<CQZ_CSSValue> mSizes;
    bool mRows = false;
};
