// CQZ_DocumentTarget: a place inside a document that a link or a bookmark leads to.
//
// The content range is held as its two paths; GetRange and SetRange convert in src/Core/Content.
#pragma once

#include <cstdint>

#include "QZ_ScalarArray.h"
#include "QZ_String.h"

class CQZ_ContentRange;

// The range is held as its two content paths, so that link records and bookmarks below the
// content model can carry one; GetRange and SetRange convert in the content layer. The editors
// that jump to targets give the kind codes; 0 is none.
class CQZ_DocumentTarget
{
public:
    static constexpr int32_t kKindNone = 0;
    static constexpr int32_t kUnset = -1;

    CQZ_DocumentTarget() = default;
    explicit CQZ_DocumentTarget(int32_t kind) : mKind(kind) {}
    CQZ_DocumentTarget(const CQZ_DocumentTarget& other) = default;
    CQZ_DocumentTarget& operator=(const CQZ_DocumentTarget& other) = default;

    void Clear();

    int32_t GetKind() const { return mKind; }
    void SetKind(int32_t kind) { mKind = kind; }
    CQZ_ContentRange GetRange() const;
    void SetRange(const CQZ_ContentRange& range);
    bool HasRange() const { return mAnchor.GetSize() > 0; }
    // The three positions the kind gives meaning to; kUnset when unset.
    int32_t GetNumber(int32_t index) const { return mNumbers[index]; }
    void SetNumber(int32_t index, int32_t value) { mNumbers[index] = value; }
    const CQZ_String& GetName() const { return mName; }
    void SetName(const wchar_t* name) { mName = name; }

private:
    int32_t mKind = kKindNone;
    TQZ_ScalarArray<int32_t> mAnchor;
    TQZ_ScalarArray<int32_t> mFocus;
    int32_t mNumbers[3] = {kUnset, kUnset, kUnset};
    CQZ_String mName;
};
