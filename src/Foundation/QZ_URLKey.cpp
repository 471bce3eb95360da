// The cache key of a URL.
#include "QZ_URLKey.h"

#include "QZ_URL.h"

CQZ_String QZ_MakeURLKey(const CQZ_URL& url)
{
    CQZ_URL bare(url);
    bare.SetQuery(L"");
    bare.SetFragment(L"");
    return bare.GetText();
}
