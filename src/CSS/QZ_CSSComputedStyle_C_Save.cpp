// The computed style block's part in a save: a background image that the save moves.
#include "QZ_CSSComputedStyle.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_SaveContext.h"
#include "QZ_URLMap.h"

// A record whose new address is empty marks an image that stays where it is.
void CQZ_CSSComputedStyle::ResolveBackgroundURL(const CQZ_SaveContext& context)
{
    if (!mColor || !mColor->mBackground.mImageURL)
        return;
    const CQZ_SaveLocation* location = context.FindNewURL(*mColor->mBackground.mImageURL);
    if (location && !location->GetNewURL().IsEmpty())
        mColor->mBackground.SetImageURL(location->GetNewURL().Clone());
}
