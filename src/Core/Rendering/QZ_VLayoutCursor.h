// CQZ_VLayoutCursor: where a layout pass stands inside one open element.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_SharedPath.h"
#include "QZ_SmallBlockPool.h"

class CQZ_Content;
class CQZ_CSSComputedBox;
class CQZ_VFrameContext;

// The element is not owned; the box record is the element's own computed one, computed for the
// pass's context when the cursor is made. The words and bytes after the index are kept for the
// line and box layout, which give them their meaning.
class CQZ_VLayoutCursor : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    enum Flag : uint8_t
    {
        kExhausted = 1u << 0, // every index of the element has been visited
        kStarted = 1u << 1,   // a frame has been made for the element
    };

    CQZ_VLayoutCursor(CQZ_Content* element, CQZ_VFrameContext& context);

    CQZ_Content* GetElement() const { return moElement; }
    const CQZ_CSSComputedBox* GetBox() const { return moBox; }
    // The next child, or the next character of a paragraph.
    int32_t GetIndex() const { return mIndex; }
    void SetIndex(int32_t index) { mIndex = index; }
    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }
    bool IsExhausted() const { return HasFlag(kExhausted); }
    bool IsStarted() const { return HasFlag(kStarted); }
    // The path the frames made for the element hold between them, one on each page it reaches.
    CQZ_SharedPath& GetFramePath() { return mFramePath; }

    static constexpr int32_t kLayoutWordCount = 7;
    static constexpr int32_t kLayoutByteCount = 3;
    int32_t mLayoutWords[kLayoutWordCount] = {};
    uint8_t mLayoutBytes[kLayoutByteCount] = {0, 0, 0x60};

private:
    CQZ_Content* moElement;
    const CQZ_CSSComputedBox* moBox;
    uint8_t mFlags = 0;
    int32_t mIndex = 0;
    CQZ_SharedPath mFramePath;
};
