// CQZ_Resource: the base of everything loaded from a URL and used from several threads.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

// Whoever reads or changes a resource while other threads may holds its lock through a guard.
class CQZ_Resource : public CQZ_Exportable
{
public:
    CQZ_Resource() = default;
    CQZ_Resource(const CQZ_Resource&) = delete;
    CQZ_Resource& operator=(const CQZ_Resource&) = delete;

    // The kind of resource; each derived class answers its own.
    virtual int32_t GetResourceKind() const { return 0; }

    void SetURL(const CQZ_URL& url) { mURL.Assign(url); }
    CQZ_URL& GetURL() { return mURL; }
    const CQZ_URL& GetURL() const { return mURL; }
    CQZ_VThreadLock& GetLock() { return mLock; }

protected:
    // Two bits for the derived classes, clear at construction.
    uint32_t mFlags = 0;

private:
    CQZ_URL mURL;
    CQZ_VThreadLock mLock;
};
