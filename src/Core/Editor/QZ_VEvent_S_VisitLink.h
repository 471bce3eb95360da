// CQZ_VEvent_S_VisitLink: the "visit-link" event that follows a link or sends a form.
#pragma once

#include <cstdint>

#include "QZ_EventKind.h"
#include "QZ_String.h"
#include "QZ_URL.h"

// The request: an address, the data sent with it, get or post, and the target frame's name.
// Following the link is the editor's work; until editors exist the event only carries it.
class CQZ_VEvent_S_VisitLink : public TQZ_EventKind<CQZ_VEvent_S_VisitLink, kQZ_EventVisitLink>
{
public:
    enum Method : int32_t
    {
        kGet = 0,
        kPost = 1,
    };

    CQZ_VEvent_S_VisitLink(const CQZ_URL& url, const CQZ_String& data, int32_t method, const CQZ_String& target);


    const CQZ_URL& GetURL() const { return mURL; }
    const CQZ_String& GetData() const { return mData; }
    int32_t GetMethod() const { return mMethod; }
    const CQZ_String& GetTarget() const { return mTarget; }

private:
    CQZ_URL mURL;
    CQZ_String mData;
    int32_t mMethod;
    CQZ_String mTarget;
};
