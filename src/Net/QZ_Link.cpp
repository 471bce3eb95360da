// The link record.
#include "QZ_Link.h"

CQZ_Link::CQZ_Link(const CQZ_URL& resolved, const CQZ_URL& written, const wchar_t* kind)
    : mURL(resolved), mWrittenURL(written), mKind(kind)
{
}
