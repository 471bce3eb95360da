// The computed style block's part in a save: a background image that the save moves.
#include "QZ_CSSComputedStyle.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSListRecords.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_SaveContext.h"
#include "QZ_URLMap.h"

// A record whose new address is empty marks an image that stays where it is.
const CQZ_SaveLocation* CQZ_CSSComputedStyle::FindMovedBackground(const CQZ_SaveContext& context) const
{
    const CQZ_CSSComputedColor* color = mProperties.GetRecords().Get<CQZ_CSSComputedColor>();
    if (!color || !color->mBackground.mImageURL)
        return nullptr;
    const CQZ_SaveLocation* location = context.FindNewURL(*color->mBackground.mImageURL);
    return location && !location->GetNewURL().IsEmpty() ? location : nullptr;
}

void CQZ_CSSComputedStyle::ResolveBackgroundURL(const CQZ_SaveContext& context)
{
    const CQZ_SaveLocation* location = FindMovedBackground(context);
    if (!location)
        return;
    // Other styles may hold the same list and records: this one takes a list of its own, whose
    // colour record has the moved address.
    CQZ_CSSComputedColor* made = MakeColor();
    made->mBackground.SetImageURL(location->GetNewURL().Clone());
    mProperties.MakeOwn();
    mProperties.GetRecords().Replace(TQZ_CSSSharedRecords<CQZ_CSSComputedColor>::Share(made));
}
