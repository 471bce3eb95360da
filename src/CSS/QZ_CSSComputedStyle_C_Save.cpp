// The computed style block's part in a save: a background image that the save moves.
#include "QZ_CSSComputedStyle.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_SaveContext.h"
#include "QZ_URLMap.h"

// A record whose new address is empty marks an image that stays where it is.
void CQZ_CSSComputedStyle::ResolveBackgroundURL(const CQZ_SaveContext& context)
{
    if (!mColor || !mColor->mBackground.mImageURL)
        return;
    const CQZ_SaveLocation* location = context.FindNewURL(*mColor->mBackground.mImageURL);
    if (!location || location->GetNewURL().IsEmpty())
        return;
    // Other styles may hold the same record: this one takes a record of its own values with the
    // moved address instead.
    CQZ_CSSComputedColor* made = MakeColor();
    made->mBackground.SetImageURL(location->GetNewURL().Clone());
    FreeColor();
    mColor = TQZ_CSSSharedRecords<CQZ_CSSComputedColor>::Share(made);
}
