// CQZ_ContentRange: two content paths, the fixed anchor and the moving focus, ordered lazily.
#pragma once

#include <cstdint>

#include "QZ_IntArray.h"
#include "QZ_Object.h"

class CQZ_DocumentContext;

class CQZ_ContentRange : public CQZ_Exportable
{
public:
    CQZ_ContentRange() = default;
    CQZ_ContentRange(const CQZ_ContentRange& other);
    CQZ_ContentRange& operator=(const CQZ_ContentRange& other);
    CQZ_ContentRange(CQZ_ContentRange&& other) noexcept;
    CQZ_ContentRange& operator=(CQZ_ContentRange&& other) noexcept;
    ~CQZ_ContentRange() override;

    static CQZ_ContentRange ConstructFromPaths(const CQZ_IntArray& anchor, const CQZ_IntArray& focus);
    static CQZ_ContentRange ConstructCollapsed(const CQZ_IntArray& path);

    void Set(const CQZ_IntArray& anchor, const CQZ_IntArray& focus);
    // Takes the paths' items: a range made from paths built for it copies none.
    void Set(CQZ_IntArray&& anchor, CQZ_IntArray&& focus);
    void SetAnchor(const CQZ_IntArray& path);
    void SetFocus(const CQZ_IntArray& path);
    void SetCollapsed(const CQZ_IntArray& path);
    void Clear();

    const CQZ_IntArray& GetAnchor() const { return mAnchor; }
    const CQZ_IntArray& GetFocus() const { return mFocus; }
    bool IsEmpty() const { return mAnchor.IsEmpty(); }
    bool IsCollapsed() const;
    bool IsCollapsedAtStart() const;
    bool IsTopLevel() const;
    bool IsEqual(const CQZ_ContentRange& other) const;
    bool IsFocusFirst() const;

    const CQZ_IntArray& GetStart() const;
    const CQZ_IntArray& GetEnd() const;
    void Reorder();

    bool Contains(const CQZ_ContentRange& other) const;
    void SetUnion(const CQZ_ContentRange& a, const CQZ_ContentRange& b);

    int32_t GetFirstTopIndex() const;
    int32_t GetEndTopIndex() const;
    int32_t GetLastTopIndex() const;

    // Operations that find the objects at the two ends in the context's document.
    void GetElementRange(CQZ_DocumentContext& context, CQZ_ContentRange& result) const;
    bool SpansSeveralElements(CQZ_DocumentContext& context) const;
    bool IsWithinOneParagraph(CQZ_DocumentContext& context) const;
    void GetCommonPath(CQZ_DocumentContext& context, CQZ_IntArray& result) const;
    void ExpandToTableCells(CQZ_DocumentContext& context, CQZ_ContentRange& result) const;

private:
    static constexpr uint32_t kOrderKnown = 0x01;
    static constexpr uint32_t kFocusFirst = 0x02;

    void Order() const;

    CQZ_IntArray mAnchor;
    CQZ_IntArray mFocus;
    mutable uint32_t mOrderFlags = 0;
};
