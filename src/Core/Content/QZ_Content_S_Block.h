// CQZ_Content_S_Block: the content object that owns, renumbers and walks an ordered list of children.
//
// Edit steps: a block's walk spends one step between its last child and its end tag, and that step gives no token
// (kNoToken), so a driver never reads a token twice; a paragraph gives one every step. A paragraph asks its block to
// remove it only when the selection takes it whole from outside, otherwise it keeps itself, emptied if need be, and
// places the caret where its text went. Fusing and joining move whole paragraphs (runs and inline elements with the
// text); a cell cleared for delete first folds its text's formatting into its paragraph (src/Core/Operations).
//
// Every change of a block's children goes through InsertChildChecked (adapt, then insert or unwrap) and ends with
// RenumberChildren or RenumberChildrenFrom. An owning list is emptied with RemoveAt, never RemoveAll, where its
// children move elsewhere: RemoveAll deletes them.
//
// Children are numbered on demand: a change of the list notes how many of the first children still hold their right
// index (the numbered count), and reading a later child's index numbers the children from there up to it. A Return
// near the top of a long body renumbered the hundred thousand paragraphs after it in the keystroke. The count needs
// no room of its own: while it is below the child count the last child's index is out of date anyway, so that
// child's index word carries it, and a flag in the block's own index word says so. Each change of the list takes
// the count before it (the change may move or remove the last child) and sets it again after.
//
// Until the HTML parser, frames and form fields exist: presentational attributes convert through the block's own
// helpers (honouring the parse's conversion switch); a form's Submit answers the visit-link request for the caller
// to queue and skips the frame messages; cell widths measure nested blocks and inline elements by their box extras
// only, and text with the paragraph's style.
#pragma once

#include <cstdint>

#include "QZ_ObjectWordList.h"
#include "QZ_Content.h"
#include "QZ_ObjectArray.h"

class CQZ_ContentSelection;
class CQZ_CSSPropertyList;
struct SQZ_ContentTypeRow;

// Whether the path lies below the element's path.
bool QZ_PathLiesInside(const CQZ_IntArray& path, const CQZ_IntArray& element);

// A block kind answers its code, names and frame kind from its row of the type table; the kinds
// add only what they do differently. Every path that appends ends with RenumberChildren.
class CQZ_Content_S_Block : public CQZ_Content
{
public:
    CQZ_Content_S_Block();
    explicit CQZ_Content_S_Block(const SQZ_ContentTypeRow* row);
    CQZ_Content_S_Block(const CQZ_Content_S_Block& other);
    ~CQZ_Content_S_Block() override;

    CQZ_Content_S_Block* Clone() const override;
    int32_t GetType() const override;
    const wchar_t* GetDefaultTagName() const override;
    const wchar_t* GetDisplayName() override;
    bool IsBlock() const override;
    int32_t GetFrameKind() override;
    // Numbers every child now.
    void RenumberChildren() override;
    // The children from that index on, after one was inserted or removed there, are numbered when one of
    // them is read. A block that numbers more than its children renumbers everything now.
    virtual void RenumberChildrenFrom(int32_t first);
    // Numbers the children whose index is out of date, up to the child (every one for null or a content not
    // in the list).
    void NumberChildrenUpTo(const CQZ_Content* child);
    void InvalidateSelectorPath() override;
    void InvalidateStyle() override;
    CQZ_Content* AppendNewChild(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser) override;
    void CloseLastChild(CQZ_ParserMessages& parser) override;
    void EndParse() override;
    void TakeParserStyles(CQZ_ParserMessages& parser) override;
    void AddDefaultChild() override;
    int32_t EnsureChildren() override;
    void Normalize() override;
    CQZ_Content* AppendParagraph(CQZ_SharedTag tag, CQZ_ParserMessages& parser) override;
    void CloseParagraph(CQZ_ParserMessages& parser) override;
    int32_t GetMaxIndex() override;
    int32_t GetChildCount() override;
    CQZ_Content* GetChildAt(int32_t index) override;
    CQZ_Content* GetLastChild() override;
    void AppendElement(CQZ_Content* element) override;
    void AppendCharacter(wchar_t character) override;
    void NotifySelf(CQZ_ContentNotification& notification) override;
    void NotifyChildren(CQZ_ContentNotification& notification) override;
    bool WalkStep(CQZ_ContentWalker& walker) override;
    CQZ_Content* FindAtPath(CQZ_ContentPathCursor& cursor) override;
    CQZ_Content* FindBeforePath(CQZ_ContentPathCursor& cursor) override;
    void OpenAttribute(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser) override;
    void CloseAttribute(int32_t type, CQZ_HTMLTag* tag) override;
    bool IsAttributeOpen(int32_t type) override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void ExportICFContents(CQZ_ICFWriter& writer) override;
    void ExportContents(CQZ_ExportContext& context) override;
    void ExportSelected(CQZ_ExportContext& context) override;
    void ExportSelectedContents(CQZ_ExportContext& context) override;
    void ExportText(CQZ_TextWriter& writer) override;
    void ExportSelectedText(CQZ_TextWriter& writer) override;
    bool DeleteSelected(CQZ_OperationContext& context) override;
    void ApplyFormattingToSelection(CQZ_OperationContext& context) override;
    CQZ_Content* GetPrefixBlock() const override { return GetPrefixInStyle(); }

    // The block's own virtual operations, in slot order.
    virtual bool CanContain(int32_t type);
    virtual CQZ_Content* InsertChildChecked(CQZ_Content* child, int32_t index);
    virtual CQZ_Content* AdaptChild(CQZ_Content* child, int32_t flag);
    virtual void SetChildCount(int32_t count);
    virtual void VisitSelf(CQZ_OperationContext& context, bool whole);

    // Index clamped to the count; renumbers.
    void InsertChild(CQZ_Content* child, int32_t index);
    void AppendChild(CQZ_Content* child);
    // The room of the children's list, which a parse leaves exact.
    int32_t GetChildCapacity() const { return mChildren.GetCapacity(); }
    // The bytes of the block the children's list holds beside its word (for the benches' census).
    size_t GetChildListBytes() const { return mChildren.GetBlockBytes(); }
    // The old child loses its parent and belongs to the caller.
    void ReplaceChild(int32_t index, CQZ_Content* child);
    // Removes without deleting; the caller owns the child.
    CQZ_Content* DetachChild(int32_t index);
    void TakeChildrenFrom(CQZ_Content_S_Block& other);
    void ReleaseChildren();
    // The children from the index on leave the block in order, numbered and still naming it their parent: a
    // run of insertions at that index then appends, and PutBackChildren returns them after the run.
    void SetChildrenAside(int32_t index, TQZ_ObjectArray<CQZ_Content>& aside);
    void PutBackChildren(TQZ_ObjectArray<CQZ_Content>& aside);
    // Each child of the container goes in through InsertChildChecked; the container is deleted.
    CQZ_Content* InsertChildrenOf(CQZ_Content* container, int32_t index);
    CQZ_Content* JoinChildren();
    void WrapIn(CQZ_Content* block);
    bool IsIndexBlock() { return IsGeneratedAs(L"index"); }
    bool IsTOCBlock() { return IsGeneratedAs(L"toc"); }

    // A new paragraph "p" with the class, tag applied.
    static CQZ_Content* NewParagraph(const wchar_t* className);
    // A new object of the type with a tag of the name (the class when one is given), tag applied.
    static CQZ_Content* NewTagged(int32_t type, const wchar_t* tagName, const wchar_t* className = nullptr);
    // A "dt" or "lh" paragraph becomes "p"; one without class or of class "Normal" takes the class.
    static void AdaptParagraphClass(CQZ_Content& paragraph, const wchar_t* className, bool renameOnly);

    static constexpr const wchar_t* kNormalClass = L"Normal";

protected:
    void HoldPrefixBlock(CQZ_Content* prefix) override { HoldPrefixInStyle(prefix); }
    // The separation of two children in the export: a new line after a tag, then an empty line.
    static void SeparateChildren(CQZ_ExportContext& context);
    // Computes the writer's selection for the block; false when the writer exports everything,
    // after the block's whole text was written.
    bool SelectForText(CQZ_TextWriter& writer, CQZ_ContentSelection& selection);
    // Removes and leaves the children after it to be numbered on demand, not by the block's override; the caller
    // owns the child.
    CQZ_Content* DetachChildQuietly(int32_t index);

    // Presentational attributes: each leaves the tag and becomes a declaration marked as coming
    // from an HTML attribute.
    bool TakeAttribute(const wchar_t* name, CQZ_String& text);
    void AddDeclarationFromHTML(const wchar_t* property, const CQZ_String& value);
    // Adds the declaration only when the parse asks for conversion.
    void AddImported(CQZ_ParserMessages& parser, const wchar_t* property, const CQZ_String& value);
    bool ImportAttributeAs(const wchar_t* attribute, const wchar_t* property, CQZ_ParserMessages& parser);
    bool ImportLengthAttributeAs(const wchar_t* attribute, const wchar_t* property, CQZ_ParserMessages& parser);
    void ImportColorAttributeAs(const wchar_t* attribute, const wchar_t* property, CQZ_ParserMessages& parser);
    void ImportBackgroundAttributes(CQZ_ParserMessages& parser);
    void ImportCommonAttributes(CQZ_ParserMessages& parser);
    // The type attribute as a list style: "1", "i", "I", "a", "A" by their names; any other value
    // is parsed as a list-style value when asked, else dropped.
    void ImportListType(bool parseOthers, CQZ_ParserMessages& parser);
    // bgcolor, background, valign and bordercolor of rows and cells.
    void ImportRowOrCellAttributes(CQZ_ParserMessages& parser);
    CQZ_String WithHTMLUnit(const CQZ_String& text);
    static CQZ_String AsHTMLColor(const CQZ_String& text);
    static void AddAttributesOfDeclarations(CQZ_HTMLTag& tag, const CQZ_CSSPropertyList& declarations,
                                            bool (*listed)(int32_t id));
private:
    static constexpr int32_t kFindIndexBlock = 40;
    static constexpr int32_t kFindTOCBlock = 41;
    CQZ_Content* ChildAt(int32_t index) const { return mChildren.GetAt(index); }
    // How many of the first children hold their right index.
    int32_t GetNumberedCount() const;
    // The count before a change of the list, which ends by setting it again.
    int32_t TakeNumberedCount();
    void SetNumberedCount(int32_t numbered);
    // Out of the list: the child keeps the index it had there, as a numbered child would.
    CQZ_Content* RemoveChildAt(int32_t index);
    bool IsGeneratedAs(const wchar_t* kind);
    int32_t RemoveSelectedChildren(CQZ_OperationContext& context, int32_t first, int32_t last, bool& firstKept, bool& lastKept);
    bool FuseSurvivors(CQZ_OperationContext& context, int32_t first);
    void PlaceCaretAfterDelete(CQZ_OperationContext& context, int32_t first);

    TQZ_ObjectWordList<CQZ_Content> mChildren;
};
