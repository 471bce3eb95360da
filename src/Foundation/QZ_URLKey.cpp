// The cache key of a URL.
#include "QZ_URLKey.h"

#include "QZ_URL.h"

// The URL reads a "#" after a "?" into its query; it still ends what a server is asked for, so it
// is dropped there too.
CQZ_String QZ_MakeURLKey(const CQZ_URL& url)
{
    // Keys are made by the thousand in a save: without a "#" in the query no copy of the URL is needed.
    if (url.GetQuery().Find(L'#') < 0)
        return url.ComposeTextWithoutFragment();
    CQZ_URL bare(url);
    bare.SetFragment(L"");
    const int32_t hash = bare.GetQuery().Find(L'#');
    if (hash >= 0)
        bare.SetQuery(bare.GetQuery().Left(hash));
    return bare.GetText();
}
