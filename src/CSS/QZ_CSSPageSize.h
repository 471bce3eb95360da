// CQZ_CSSPageSize and CQZ_CSSPageSizeTable: the named paper sizes, in points, shared by the whole process.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_StringToPointerMap.h"

class CQZ_StringList;

class CQZ_CSSPageSize : public CQZ_Exportable
{
public:
    CQZ_CSSPageSize(const wchar_t* name, float width, float height) : mWidth(width), mHeight(height), mName(name) {}

    float mWidth;
    float mHeight;
    CQZ_String mName;
};

// Keyed by the lower-cased name; the bucket count fixes the order in which names are listed and
// sizes are matched.
class CQZ_CSSPageSizeTable : public CQZ_StringToPointerMap
{
public:
    static constexpr uint32_t kBucketCount = 10;

    static CQZ_CSSPageSizeTable& Get();

    CQZ_CSSPageSizeTable();
    ~CQZ_CSSPageSizeTable();

    // Ignoring case; null for a null, empty or unknown name.
    const CQZ_CSSPageSize* FindByName(const wchar_t* name) const;
    // The first entry whose width and height each differ by under 5 points, fractions dropped.
    const CQZ_CSSPageSize* FindBySize(float width, float height) const;
    void GetNames(CQZ_StringList& names) const;

private:
    void Add(const wchar_t* name, float width, float height);
};
