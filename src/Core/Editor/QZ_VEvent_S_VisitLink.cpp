// The visit-link event: the request it carries.
#include "QZ_VEvent_S_VisitLink.h"

CQZ_VEvent_S_VisitLink::CQZ_VEvent_S_VisitLink(const CQZ_URL& url, const CQZ_String& data, int32_t method,
                                               const CQZ_String& target)
    : mURL(url), mData(data), mMethod(method), mTarget(target)
{
}

