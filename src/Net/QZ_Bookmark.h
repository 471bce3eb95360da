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
    explicit CQZ_Bookmark(const CQZ_URL& url) : mURL(url) {}

    CQZ_Bookmark* Clone() const override { return new CQZ_Bookmark(*this); }

    const CQZ_URL& GetURL() const { return mURL; }
    const CQZ_String& GetTitle() const { return mTitle; }
    void SetTitle(const wchar_t* title) { mTitle = title; }
    const CQZ_String& GetKindText() const { return mKindText; }
    void SetKindText(const wchar_t* kind) { mKindText = kind; }

private:
    CQZ_URL mURL;
    CQZ_String mTitle;
    CQZ_String mKindText;
};
