// CQZ_Bookmark: a URL with a title and a kind text, the record of bookmarks, history and fetch requests.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_URL.h"

// A resource fetch names its kind here ("image"); lists keep clones.
class CQZ_Bookmark : public CQZ_CloneableExportable
{
public:
    CQZ_Bookmark() = default;
    CQZ_Bookmark(const CQZ_URL& url, const wchar_t* title, const wchar_t* kind) : mURL(url), mTitle(title), mKind(kind) {}

    CQZ_Bookmark* Clone() const override { return new CQZ_Bookmark(*this); }

    const CQZ_URL& GetURL() const { return mURL; }
    const CQZ_String& GetTitle() const { return mTitle; }
    const CQZ_String& GetKind() const { return mKind; }

private:
    CQZ_URL mURL;
    CQZ_String mTitle;
    CQZ_String mKind;
};
