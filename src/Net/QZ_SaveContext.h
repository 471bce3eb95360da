// CQZ_SaveContext: what a save, a copy or a resource pass carries through the document.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_URL.h"
#include "QZ_URLDataList.h"

class CQZ_DocumentContext;
class CQZ_Link;
class CQZ_SaveLocation;
class CQZ_URLMap;

class CQZ_SaveContext
{
public:
    // Mode 1 collects only links written relative, mode 2 only links written absolute; in
    // mode 5 URLs are written as they stand: nothing is collected, mapped or rewritten.
    static constexpr int32_t kModeRelativeLinks = 1;
    static constexpr int32_t kModeAbsoluteLinks = 2;
    static constexpr int32_t kModeAsWritten = 5;
    // kKindForgetResources: the document forgets its cached resources; kKindSaveFileOnly: only files
    // marked save-file.
    static constexpr int32_t kKindForgetResources = 3;
    static constexpr int32_t kKindSaveFileOnly = 5;

    CQZ_SaveContext();
    CQZ_SaveContext(const CQZ_SaveContext&) = delete;
    CQZ_SaveContext& operator=(const CQZ_SaveContext&) = delete;

    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }
    int32_t GetKind() const { return mKind; }
    void SetKind(int32_t kind) { mKind = kind; }
    const CQZ_URL& GetURL() const { return mURL; }
    void SetURL(const CQZ_URL& url) { mURL.Assign(url); }
    CQZ_DocumentContext* GetDocumentContext() const { return moDocumentContext; }
    void SetDocumentContext(CQZ_DocumentContext* context) { moDocumentContext = context; }
    // Whether the pass collects links and rewrites them for the save.
    bool IsCollectingLinks() const { return mCollectLinks; }
    void SetCollectingLinks(bool on) { mCollectLinks = on; }
    CQZ_URLMap* GetURLMap() const { return moURLMap; }
    void SetURLMap(CQZ_URLMap* map) { moURLMap = map; }

    // A null kind records nothing; nor does a link the mode leaves out or a resolved URL
    // recorded already.
    void AddLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind);
    int32_t GetLinkCount() const { return mLinks.GetSize(); }
    const CQZ_Link* GetLinkAt(int32_t index) const;

    // Puts a copy of the record into the URL map; nothing without a map.
    void AddNewURL(const CQZ_SaveLocation& location, const CQZ_URL& url);
    // Looked up without the fragment; always null in mode 5.
    const CQZ_SaveLocation* FindNewURL(const CQZ_URL& url) const;
    // The address to write for a resolved URL that the save moves: the new URL relative to the
    // saved document, else the new URL; null when it does not move or the address is empty.
    const CQZ_URL* FindNewWrittenURL(const CQZ_URL& url) const;
    bool IsSaving() const;

    void AddURLData(const CQZ_URL& url, const void* data) { mURLData.Add(url, data); }
    const CQZ_URL* FindURLData(const void* data) const { return mURLData.Find(data); }

private:
    bool IsLinkWanted(const CQZ_URL& written, const CQZ_URL& resolved) const;

    int32_t mMode;
    int32_t mKind;
    bool mCollectLinks = false;
    TQZ_ObjectArray<CQZ_Link> mLinks;
    CQZ_URL mURL;
    CQZ_DocumentContext* moDocumentContext;
    CQZ_URLMap* moURLMap;
    CQZ_URLDataList mURLData;
};
