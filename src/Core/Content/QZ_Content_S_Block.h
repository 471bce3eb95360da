// CQZ_Content_S_Block: the content object that owns, renumbers and walks an ordered list of children.
#pragma once

#include <cstdint>

#include "QZ_Content.h"
#include "QZ_PointerArray.h"

struct SQZ_ContentTypeRow;

// A block kind whose class is not built yet is a block made with its row of the type table,
// whose code, names and frame kind it answers.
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
    void RenumberChildren() override;
    void InvalidateSelectorPath() override;
    void InvalidateStyle() override;
    int32_t GetMaxIndex() override;
    int32_t GetChildCount() override;
    CQZ_Content* GetChildAt(int32_t index) override;
    CQZ_Content* GetLastChild() override;
    void NotifyChildren(CQZ_ContentNotification& notification) override;
    CQZ_Content* FindAtPath(CQZ_ContentPathCursor& cursor) override;
    CQZ_Content* FindBeforePath(CQZ_ContentPathCursor& cursor) override;
    void ExportContents(CQZ_ExportContext& context) override;
    void ExportSelectedContents(CQZ_ExportContext& context) override;
    void ExportText(CQZ_TextWriter& writer) override;

    // Index clamped to the count; renumbers.
    void InsertChild(CQZ_Content* child, int32_t index);
    // Leaves the index to the next renumbering.
    void AppendChild(CQZ_Content* child);
    // Removes without deleting; the caller owns the child.
    CQZ_Content* DetachChild(int32_t index);

private:
    CQZ_Content* ChildAt(int32_t index) const { return static_cast<CQZ_Content*>(static_cast<CQZ_Object*>(mChildren[index])); }

    const SQZ_ContentTypeRow* moRow = nullptr;
    CQZ_PointerArray mChildren{true};
};
