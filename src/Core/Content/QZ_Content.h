// CQZ_Content: the root of every object of the document content tree, with its factory.
//
// CQZ_Content is the root of the tree; blocks own their children and paragraphs their inline elements and runs;
// containers renumber positions, children never do. A position is a path of child indexes (CQZ_IntArray), never a
// pointer, so ranges and undo records survive edits.
#pragma once

#include <cstdint>

#include "QZ_CSSElementStyle.h"
#include "QZ_ContentTypes.h"
#include "QZ_Object.h"
#include "QZ_SharedTag.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

class CQZ_Content;
class CQZ_ContentNotification;
class CQZ_ContentPathCursor;
class CQZ_ContentRange;
class CQZ_ContentWalker;
class CQZ_CSSComputedStyle;
class CQZ_CSSInheritedLists;
class CQZ_CSSSelector;
class CQZ_DocumentContext;
class CQZ_HTMLTag;
class CQZ_SharedTagTable;
class CQZ_ICFWriter;
class CQZ_Resource;
class CQZ_SaveContext;
class CQZ_URL;
class CQZ_IntArray;
class CQZ_OperationContext;
class CQZ_ParserMessages;
class CQZ_TextWriter;
class CQZ_VFrame;
class CQZ_VFrameMessage;
class CQZ_VFrameContext;
class CQZ_VFrameTrackingRecord;

// A new object of the class of a type code (1 to 48), made with no tag object; null otherwise.
CQZ_Content* QZ_CreateContent(int32_t type);

// The tree's objects: blocks own their children, a paragraph its inline elements. Positions are
// kept in the index word and renumbered by the container, never by the child. A parse makes them by
// the hundred thousand, so they come from the small-block pool rather than one heap call each.
class CQZ_Content : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    CQZ_Content();
    CQZ_Content(const CQZ_Content& other);
    CQZ_Content& operator=(const CQZ_Content&) = delete;

    // The virtual operations, in slot order.
    ~CQZ_Content() override;
    void Export(CQZ_ExportContext& context) override;
    CQZ_Content* Clone() const override;
    virtual int32_t GetType() const;
    virtual const wchar_t* GetDefaultTagName() const;
    virtual const wchar_t* GetDisplayName();
    virtual bool IsBlock() const;
    virtual bool IsElement() const;
    virtual bool IsParagraph() const;
    virtual int32_t GetFrameKind();
    virtual void InvalidateAll();
    virtual void RenumberChildren();
    virtual void ApplyTag();
    virtual void InvalidateSelectorPath();
    virtual void BuildSelectorPath(CQZ_CSSSelector& selector);
    virtual void InvalidateStyle();
    virtual void ComputeStyle(CQZ_VFrameContext& context);
    virtual void CascadeStyle(CQZ_VFrameContext& context);
    virtual void AddDocumentInheritedStyle(CQZ_VFrameContext& context);
    virtual void AddExtraStyle(CQZ_VFrameContext& context);
    virtual void AddSheetStyle(CQZ_VFrameContext& context);
    virtual void AddOwnStyle(CQZ_VFrameContext& context);
    virtual void AddStyleHook(CQZ_VFrameContext& context);
    // What the element gives its descendants and then its ancestors do: walked up through headers,
    // footers and prefixes, and above them read from the first other ancestor's GetInheritedLists,
    // which answers the same from the parent's lists (as a child's cascade reads them).
    virtual void AddInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style);
    // The element's own part of that: its inherited declarations and what the sheets give its path.
    virtual void AddOwnInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style);
    const CQZ_CSSInheritedLists& GetInheritedLists(CQZ_VFrameContext& context);
    virtual void AddCellInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style);
    virtual void AddDefaultInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style);
    virtual CQZ_Content* AppendNewChild(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser);
    virtual void CloseLastChild(CQZ_ParserMessages& parser);
    virtual void TakeParserStyles(CQZ_ParserMessages& parser);
    virtual void AddDefaultChild();
    virtual int32_t EnsureChildren();
    virtual void Normalize();
    virtual void EndParse();
    virtual void EndParseIfOpen();
    virtual CQZ_Content* AppendParagraph(CQZ_SharedTag tag, CQZ_ParserMessages& parser);
    virtual void CloseParagraph(CQZ_ParserMessages& parser);
    virtual int32_t GetMaxIndex();
    virtual int32_t GetChildCount();
    virtual CQZ_Content* GetChildAt(int32_t index);
    virtual CQZ_Content* GetLastChild();
    virtual CQZ_Object* GetOuterOwner();
    virtual bool HasPrefix(CQZ_VFrameContext& context);
    virtual void ImportAttributes(CQZ_ParserMessages& parser);
    virtual void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag);
    virtual CQZ_Object* GetDocumentOwner();
    virtual void AppendElement(CQZ_Content* element);
    virtual void AppendCharacter(wchar_t character);
    virtual void Notify(CQZ_ContentNotification& notification);
    virtual void NotifySelf(CQZ_ContentNotification& notification);
    virtual void NotifyChildren(CQZ_ContentNotification& notification);
    virtual void NotifyAfterChildren(CQZ_ContentNotification& notification);
    virtual bool WalkStep(CQZ_ContentWalker& walker);
    virtual void AppendOwnIndex(CQZ_IntArray& path);
    virtual CQZ_Content* FindAtPath(CQZ_ContentPathCursor& cursor);
    virtual CQZ_Content* FindBeforePath(CQZ_ContentPathCursor& cursor);
    virtual void AppendChildPath(CQZ_IntArray& path, const CQZ_Content* child);
    virtual void OpenAttribute(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser);
    virtual void CloseAttribute(int32_t type, CQZ_HTMLTag* tag);
    virtual bool IsAttributeOpen(int32_t type);
    virtual void ExportICF(CQZ_ICFWriter& writer);
    virtual void ExportICFBegin(CQZ_ICFWriter& writer);
    virtual void ExportICFEnd(CQZ_ICFWriter& writer);
    virtual void ExportICFContents(CQZ_ICFWriter& writer);
    virtual void ExportContents(CQZ_ExportContext& context);
    virtual void ExportSelected(CQZ_ExportContext& context);
    virtual void ExportSelectedContents(CQZ_ExportContext& context);
    virtual void ExportStartTag(CQZ_ExportContext& context);
    virtual void BeforeStartTag(CQZ_ExportContext& context);
    virtual void WriteStartTagLine(CQZ_ExportContext& context);
    virtual void WriteStartTag(CQZ_ExportContext& context);
    virtual void AfterStartTag(CQZ_ExportContext& context);
    virtual void ExportEndTag(CQZ_ExportContext& context);
    virtual void WriteEndTag(CQZ_ExportContext& context);
    virtual void BeforeEndTag(CQZ_ExportContext& context);
    virtual bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value);
    virtual void ExportText(CQZ_TextWriter& writer);
    virtual void ExportSelectedText(CQZ_TextWriter& writer);
    virtual void ExportDebugInfo(CQZ_ExportContext& context);
    virtual void FrameHook(CQZ_VFrame* frame);
    virtual void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context);
    virtual void DrawHook(CQZ_VFrame* frame);
    virtual void FrameMessage(CQZ_VFrame* frame, int32_t message);
    // A frame message its frame forwards to the element; true when handled. The base handles none.
    virtual bool HandleFrameMessage(CQZ_VFrame* frame, CQZ_VFrameMessage& message);
    // The mouse events that the element's frame receives while a button is held.
    virtual void HandleMouse(CQZ_VFrame* frame, CQZ_VFrameTrackingRecord& record);
    virtual bool DeleteSelectedIfInside(CQZ_OperationContext& context);
    virtual bool DeleteSelected(CQZ_OperationContext& context);
    virtual void ApplyFormatting(CQZ_OperationContext& context);
    virtual void ApplyFormattingToSelection(CQZ_OperationContext& context);
    // The generated block in front of the element, null when none is held. Each kind keeps it where it has
    // room: content without one, which is nearly all of a page, pays nothing for it. The base holds none.
    virtual CQZ_Content* GetPrefixBlock() const;

    // Index word, parent and position. A block numbers its children when one is read (CQZ_Content_S_Block,
    // "numbered on demand"), so the index is read through here, never kept across an edit.
    int32_t GetIndex() const
    {
        if (moParent && (moParent->mIndexWord & kChildrenStaleBit))
            NumberStaleSiblings();
        return GetStoredIndex();
    }
    void SetIndex(int32_t index);
    bool IsOpen() const { return (mIndexWord & kOpenBit) != 0; }
    void SetOpen(bool open) { SetIndexBit(kOpenBit, open); }
    bool HasMark() const { return (mIndexWord & kMarkBit) != 0; }
    void SetMark(bool on) { SetIndexBit(kMarkBit, on); }
    CQZ_Content* GetParent() const { return moParent; }
    void SetParent(CQZ_Content* parent) { moParent = parent; }

    // The element's own CSS, its selector path (rebuilt when stale) and its cascaded style
    // (computed when stale); the screen form computes on a temporary screen context.
    CQZ_CSSElementStyle& GetElementStyle() { return mStyle; }
    CQZ_CSSSelector& GetSelectorPath();
    // Deletes the selector paths of this content and of everything in it (inline elements and
    // prefix blocks too), to be built again when next asked for. Nobody may hold one across it.
    void DropSelectorPaths();
    CQZ_CSSComputedStyle& GetComputedStyleFor(CQZ_VFrameContext& context);
    CQZ_CSSComputedStyle& GetComputedStyleForScreen(CQZ_DocumentContext& context);
    // Drops the own declarations that the cascade gives the element anyway, and those whose
    // value has no effect; edit operations call it after changing formatting.
    void RemoveRedundantDeclarations(CQZ_DocumentContext& context);
    // The generated block in front of the element, rebuilt when missing or stale.
    CQZ_Content* GetPrefix(CQZ_VFrameContext& context);
    // The prefix block is rebuilt on its next use.
    void MarkPrefixChanged() { mPrefixStale = true; }
    bool IsPrefixCurrent() const { return !mPrefixStale && GetPrefixBlock(); }
    // Whether the prefix was marked changed since it was built: the layout may have let its block go.
    bool HasPrefixChanged() const { return mPrefixStale; }
    // Lets the prefix block go while the layout keeps what it drew; GetPrefix builds it again.
    void GiveBackPrefixBlock() { HoldPrefixBlock(nullptr); }

    // The tag object to change, made on first use with the default tag name; a tag held in
    // common with other contents is copied first. GetTagObject is for reading.
    CQZ_HTMLTag& GetTag();
    const CQZ_HTMLTag* GetTagObject() const { return mTag.Get(); }
    // The tag to write: made as GetTag makes it when missing, never copied.
    const CQZ_HTMLTag& GetTagToWrite();
    bool HasTag() const { return mTag.Get() != nullptr; }
    // Holds the table's equal tag instead of its own when the tag is a common one.
    void ShareTag(CQZ_SharedTagTable& table);
    void SetTag(CQZ_HTMLTag* tag);
    void SetTag(CQZ_SharedTag tag);
    CQZ_String GetTagName() const;
    // The name a content walk's tag token carries: the tag's own, "???" without a tag object.
    const CQZ_String& GetTokenTagName() const;
    // Formats a message with one argument and shows it through the context's UI delegate.
    static void ReportMessage(CQZ_DocumentContext* context, const wchar_t* format, const wchar_t* argument);

    // The "src" attribute of images, objects, applets and backgrounds. An empty or absent source
    // is no source.
    CQZ_Resource* GetSourceDocument(CQZ_DocumentContext& context, bool fetch, int32_t& status);
    void FlushSourceImageDocument(CQZ_DocumentContext& context);
    void CollectSourceLink(CQZ_SaveContext& save);
    void RewriteSourceForSave(CQZ_SaveContext& save);
    void PrefetchSource(CQZ_SaveContext& save);
    bool ExportSourceAttribute(CQZ_ExportContext& context);
    // The source operations above for the notifications kCollectResources to kPrefetchResources.
    void NotifySource(CQZ_ContentNotification& notification);

    // Presentational attributes of element kinds: "width" and "height"; "vspace" and "hspace" as
    // the top and bottom, respectively left and right margins; numbers take the tag's "units".
    void ImportSizeAttributes(CQZ_ParserMessages& messages);
    void ImportSpaceAttributes(CQZ_ParserMessages& messages);
    // "align" of any tag but a caption: a float keyword floats the element, anything else aligns
    // it vertically ("bottom" as "baseline"). Without conversion the attribute stays as it is.
    void ImportAlignAttribute(CQZ_ParserMessages& messages);

    // Type predicates and finders (each compares GetType).
    bool IsTable() const { return GetType() == kTypeTable; }
    bool IsTableRow() const { return GetType() == kTypeTableRow; }
    bool IsTableCell() const { return GetType() == kTypeTableCell; }
    bool IsTablePart() const;
    bool IsForm() const { return GetType() == kTypeForm; }
    bool IsList() const;
    bool IsOrderedOrBulletList() const;
    CQZ_Content* FindTable() { return FindSelfOrAncestorOfType(kTypeTable); }
    CQZ_Content* FindTableRow() { return FindSelfOrAncestorOfType(kTypeTableRow); }
    CQZ_Content* FindTableCell() { return FindSelfOrAncestorOfType(kTypeTableCell); }
    CQZ_Content* FindForm() { return FindSelfOrAncestorOfType(kTypeForm); }
    CQZ_Content* FindList();
    CQZ_Content* FindListOrTable();
    CQZ_Content* FindGeneratedTOC() { return FindGeneratedBlock(L"toc"); }
    CQZ_Content* FindGeneratedIndex() { return FindGeneratedBlock(L"index"); }

    // The "colspan" and "rowspan" attributes, 1 when missing or not above 0 and bounded as
    // browsers bound them; setting a value not above 0 removes the attribute.
    int32_t GetColSpan() const;
    int32_t GetRowSpan() const;
    void SetColSpan(int32_t span);
    void SetRowSpan(int32_t span);

    // Paths and ranges.
    void GetPath(CQZ_IntArray& path);
    void GetRange(CQZ_ContentRange& range);
    void GetFirstCaretPosition(CQZ_IntArray& path, CQZ_DocumentContext* data);
    void GetLastCaretPosition(CQZ_IntArray& path, CQZ_DocumentContext* data);

    static constexpr const wchar_t* kGeneratedAttribute = L"drune-generated";
    static constexpr int32_t kFirstType = kTypeParagraph;
    static constexpr int32_t kLastType = kTypeScript;

protected:
    // The kind whose code, names and frame kind are its row of the type table, for blocks and
    // elements made with a row; null for none.
    const SQZ_ContentTypeRow* GetKindRow() const { return QZ_FindContentTypeRow(mKindCode); }
    int32_t GetKindCode() const { return mKindCode; }
    void SetKindRow(const SQZ_ContentTypeRow* row) { mKindCode = row ? static_cast<uint8_t>(row->type) : 0; }
    // Deletes the prefix block held and holds `prefix` (type 31, or null) in its place. The base, which
    // holds none, deletes it.
    virtual void HoldPrefixBlock(CQZ_Content* prefix);
    // Where blocks and elements keep theirs: the element style's side record, which few of them need.
    CQZ_Content* GetPrefixInStyle() const { return static_cast<CQZ_Content*>(mStyle.GetPrefixObject()); }
    void HoldPrefixInStyle(CQZ_Content* prefix) { mStyle.HoldPrefixObject(prefix); }

private:
    // The block owns its children's index words: it numbers them and keeps its numbering mark in them.
    friend class CQZ_Content_S_Block;

    static constexpr uint32_t kOpenBit = 0x01;
    static constexpr uint32_t kMarkBit = 0x02;
    // On a block: some of its children's indexes are out of date (CQZ_Content_S_Block::GetNumberedCount).
    static constexpr uint32_t kChildrenStaleBit = 0x04;
    static constexpr uint32_t kFlagBits = kOpenBit | kMarkBit | kChildrenStaleBit;
    static constexpr int32_t kIndexShift = 3;

    int32_t GetStoredIndex() const { return static_cast<int32_t>(mIndexWord >> kIndexShift); }
    // The parent block numbers its children up to this one.
    void NumberStaleSiblings() const;
    void SetIndexBit(uint32_t bit, bool on);
    void SendCaretNotification(int32_t kind, CQZ_IntArray& path, CQZ_DocumentContext* data);
    void ReimportAttributes(CQZ_ContentNotification& notification);
    void ImportLengthAttribute(const wchar_t* attribute, const wchar_t* first, const wchar_t* second,
                               CQZ_ParserMessages& messages);
    CQZ_Content* FindSelfOrAncestorOfType(int32_t type);
    CQZ_Content* FindGeneratedBlock(const wchar_t* kind);
    bool GetSourceURL(const CQZ_DocumentContext* context, CQZ_URL& written, CQZ_URL& resolved) const;
    // The "src" as written; false when there is none.
    bool ReadSourceURL(CQZ_URL& written) const;

    void RebuildPrefix(CQZ_VFrameContext& context);
    // After the element's cascade: deletes the paths no later cascade in document order reads.
    void GiveBackSelectorPaths();

    // Copies of the content hold the same tag until one changes it.
    CQZ_SharedTag mTag;
    // The members after it may take the room its alignment leaves at its end: a page holds
    // contents by the hundred thousand, and each size step of the pool costs 16 bytes a block.
    [[no_unique_address]] CQZ_CSSElementStyle mStyle;
    // One byte holds both: the kind as its row's code rather than a pointer to the row keeps a
    // block and an element a pool step smaller.
    bool mPrefixStale : 1;
    uint8_t mKindCode : 7;
    uint32_t mIndexWord = 0;
    CQZ_Content* moParent = nullptr;
};
