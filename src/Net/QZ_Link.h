// CQZ_Link: a link to a resource: its resolved address, the address as written, and its kind.
#pragma once

#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_Link : public CQZ_CloneableExportable
{
public:
    CQZ_Link() = default;
    CQZ_Link(const CQZ_URL& resolved, const CQZ_URL& written, const wchar_t* kind);

    CQZ_Link* Clone() const override { return new CQZ_Link(*this); }
    const CQZ_URL& GetURL() const { return mURL; }
    const CQZ_URL& GetWrittenURL() const { return mWrittenURL; }
    const CQZ_String& GetKind() const { return mKind; }
    bool IsEmpty() const { return mURL.IsEmpty(); }
    // The frame the link opens in: its tag's "target", empty for the link's own frame.
    const CQZ_String& GetTarget() const { return mTarget; }
    void SetTarget(const wchar_t* target) { mTarget = target; }

private:
    CQZ_URL mURL;
    CQZ_URL mWrittenURL;
    CQZ_String mKind; // "stylesheet", "image", "hypertext", "java-class"
    CQZ_String mTarget;
};
