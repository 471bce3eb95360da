// CQZ_CSSImageURL: the image URL of a URL-valued declaration, and how it is saved, resolved and flushed.
//
// The URL-valued declarations ("background", "background-image", "background-internal", "list-style",
// "list-style-image") keep their image in a CQZ_CSSImageURL, which writes it for a save, rewrites it when the save
// moves the file, records it as a link and drops it from the URL caches and the document cache under the URL's named
// lock; the classes only say which of their values are URLs. A flush pass carries a CQZ_FlushContext (src/Net): the
// work's document context, whose UI delegate is shown a wait for a busy URL lock. kFlushCaches notifications carry
// it as their argument, as kCollectResources, kResolveURLs and kPrefetchResources carry the save context.
#pragma once

#include "QZ_URL.h"

class CQZ_CSSProperty;
class CQZ_CSSValue;
class CQZ_DocumentContext;
class CQZ_ExportContext;
class CQZ_FlushContext;
class CQZ_CSSValue;
template <typename T>
class TQZ_ObjectArray;
class CQZ_SaveContext;

// Which values of a declaration hold its URL.
using QZ_CSSURLValueTest = bool (*)(const CQZ_CSSValue& value);

// The base URL the declaration's style sheet gives it, the URL as written in the values (with the
// save-file and save-method marks) and that URL resolved against the base. The URL-valued
// classes ("background", "background-image", "background-internal", "list-style" and
// "list-style-image") each hold one and answer their URL operations through it.
class CQZ_CSSImageURL
{
public:
    CQZ_CSSImageURL() = default;
    CQZ_CSSImageURL(const CQZ_CSSImageURL& other);
    CQZ_CSSImageURL& operator=(const CQZ_CSSImageURL&) = delete;
    ~CQZ_CSSImageURL();

    const CQZ_URL& GetBaseURL() const { return mBaseURL; }
    void SetBaseURL(const CQZ_URL& url) { mBaseURL.Assign(url); }
    const CQZ_URL& GetWrittenURL() const { return mWrittenURL; }
    const CQZ_URL* GetResolvedURL() const { return moResolvedURL; }

    void Clear();
    // The text of url(text), or the value's own text for a bare URL, resolved against the base.
    void SetFromValue(const CQZ_CSSValue& value);
    void SetSaveMarks(const TQZ_ObjectArray<CQZ_CSSValue>& values);

    // Saving: marker values go out as marker comments, URL values relative to the saved document.
    bool ExportValue(CQZ_CSSProperty& property, CQZ_CSSValue& value, bool isURLValue, CQZ_ExportContext& context,
                     bool single) const;
    // Takes the save's base URL, then puts the URL the save moves the image to, or the URL written
    // for the declaration in this save, in place of the URL values.
    void ResolveURLs(CQZ_CSSProperty& property, CQZ_SaveContext& context, QZ_CSSURLValueTest isURLValue);
    // Removes the URL values (from the last to the first) and appends url(...) of the new URL.
    void ReplaceURLValue(CQZ_CSSProperty& property, const CQZ_URL& url, QZ_CSSURLValueTest isURLValue);
    void CollectResources(const CQZ_CSSProperty& property, CQZ_SaveContext& context) const;
    void FlushCaches(CQZ_FlushContext& context) const;

private:
    CQZ_URL mBaseURL;
    CQZ_URL mWrittenURL;
    CQZ_URL* moResolvedURL = nullptr;
};

// The URL to write for a URL of the declaration in a save, or false when it is written unchanged.
bool QZ_ResolveSaveURL(const CQZ_CSSProperty& property, const CQZ_URL& url, CQZ_ExportContext& context,
                       CQZ_URL& written);
// Writes url(...) with the URL the save gives and records it with the declaration; false when the
// save leaves the URL alone.
bool QZ_ExportURLValue(const CQZ_CSSProperty& property, const CQZ_URL& url, CQZ_ExportContext& context, bool single);
// Drops the URL from the failed-URL registry, the URL caches and the document cache under the
// URL's named lock.
void QZ_FlushURLCaches(const CQZ_URL& url, CQZ_DocumentContext& context);
