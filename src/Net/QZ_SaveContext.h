// CQZ_SaveContext: what a save, a copy or a resource pass carries through the document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QZ_ObjectArray.h"
#include "QZ_PointerMap.h"
#include "QZ_StringMap.h"
#include "QZ_URL.h"
#include "QZ_URLDataList.h"

class CQZ_DocumentContext;
class CQZ_Link;
class CQZ_SaveLocation;
class CQZ_URLMap;

// The collecting pass records every linked resource through AddLink, which keeps what the filter
// asks for; the save event fills the URL map; the writing and rewriting passes ask FindNewURL and
// record each tag's new address in the URL data. The context owns its lists, never the document
// context or the URL map.
class CQZ_SaveContext
{
public:
    // In mode 5 URLs are written as they stand and the URL map is not consulted; the save events
    // set the other modes.
    static constexpr int32_t kModeAsWritten = 5;
    // Which links AddLink keeps: only links written relative, only links written absolute, only
    // links whose tag carries save-file (tested by the collectors). kFilterForgetResources: the
    // document forgets its cached resources. Other values keep all.
    static constexpr int32_t kFilterRelativeLinks = 1;
    static constexpr int32_t kFilterAbsoluteLinks = 2;
    static constexpr int32_t kFilterForgetResources = 3;
    static constexpr int32_t kFilterSaveFileOnly = 5;
    // The walks of the collecting pass that a visit belongs to. Forgetting the cached resources
    // (kFilterForgetResources) walks the mapped definitions and the imports of linked sheets; every
    // other filter walks the document's own definitions and imports, the default sheet's included.
    // Most visits belong to both.
    static constexpr uint32_t kVisitOwn = 0x01;
    static constexpr uint32_t kVisitForgetting = 0x02;
    static constexpr uint32_t kVisitBoth = kVisitOwn | kVisitForgetting;
    // The three flags the save events use; the first has hypertext links collected and rewritten.
    static constexpr uint32_t kFlagCollectHypertextLinks = 0x01;
    static constexpr uint32_t kFlagSecond = 0x02;
    static constexpr uint32_t kFlagThird = 0x04;

    CQZ_SaveContext();
    CQZ_SaveContext(const CQZ_SaveContext&) = delete;
    CQZ_SaveContext& operator=(const CQZ_SaveContext&) = delete;

    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }
    int32_t GetFilter() const { return mFilter; }
    void SetFilter(int32_t filter) { mFilter = filter; }
    const CQZ_URL& GetURL() const { return mURL; }
    void SetURL(const CQZ_URL& url) { mURL.Assign(url); }
    CQZ_DocumentContext* GetDocumentContext() const { return moDocumentContext; }
    void SetDocumentContext(CQZ_DocumentContext* context) { moDocumentContext = context; }
    bool HasFlag(uint32_t flag) const { return (mFlags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }
    bool IsCollectingLinks() const { return HasFlag(kFlagCollectHypertextLinks); }
    void SetCollectingLinks(bool on) { SetFlag(kFlagCollectHypertextLinks, on); }
    CQZ_URLMap* GetURLMap() const { return moURLMap; }
    void SetURLMap(CQZ_URLMap* map) { moURLMap = map; }

    // A second context that the same collecting walk fills, each context by its own filter, in its
    // own order and with its own duplicate check: the save event collects every link and the links
    // it copies in one walk. Not owned; it shares this context's flags and document context.
    void SetCompanion(CQZ_SaveContext* companion) { moCompanion = companion; }
    // Whether this context or its companion keeps a link met at a visit of the given walks in the
    // current one; marked: whether its tag carries save-file. Lets a collector skip resolving.
    bool WantsLinks(uint32_t visit, bool marked = true) const;

    // Narrows the current visit to the given walks while it lives; nested visits narrow further.
    class CVisitScope
    {
    public:
        CVisitScope(CQZ_SaveContext& save, uint32_t visit) : mSave(save), mOuter(save.mVisit) { save.mVisit &= visit; }
        ~CVisitScope() { mSave.mVisit = mOuter; }
        CVisitScope(const CVisitScope&) = delete;
        CVisitScope& operator=(const CVisitScope&) = delete;

    private:
        CQZ_SaveContext& mSave;
        uint32_t mOuter;
    };

    // A null kind records nothing; nor does a link the filter leaves out (an unmarked one under
    // kFilterSaveFileOnly; links with no mark to test count as marked) or a resolved URL recorded
    // already. The companion records it by its own filter. The owner, when given, is the object
    // whose link it is (a picture whose source it is), for FindCollectedURL.
    void AddLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind, bool marked = true,
                 const void* owner = nullptr);
    // The same for URLs the caller is done with: a link recorded takes them instead of copies.
    void AddLink(CQZ_URL&& written, CQZ_URL&& resolved, const wchar_t* kind, bool marked = true,
                 const void* owner = nullptr);
    int32_t GetLinkCount() const { return static_cast<int32_t>(mLinks.size()); }
    const CQZ_Link* GetLinkAt(int32_t index) const;
    // The resolved URL collected for the owner's link, so that writing the page need not resolve it
    // again; null when this context collected nothing for it. With one look-up, the written URL into `written` when
    // the owner spelt it alike, else null.
    const CQZ_URL* FindCollectedURL(const void* owner, const CQZ_URL** written = nullptr) const;
    // The written URL collected for the owner's link when the owner spelt it alike, so that writing the page need
    // not read it again either; null otherwise.
    const CQZ_URL* FindCollectedWrittenURL(const void* owner) const;
    // Records the save event keeps beside the links; the context owns them.
    TQZ_ObjectArray<CQZ_Object>& GetSecondList() { return mSecondList; }

    // Puts a copy of the record into the URL map; nothing without a map.
    void AddNewURL(const CQZ_SaveLocation& location, const CQZ_URL& url);
    // Looked up without the fragment; always null in mode 5.
    const CQZ_SaveLocation* FindNewURL(const CQZ_URL& url) const;
    // The address to write for a resolved URL that the save moves: the new URL relative to the
    // saved document, else the new URL; null when it does not move or the address is empty.
    const CQZ_URL* FindNewWrittenURL(const CQZ_URL& url) const;
    // True outside mode 5 when the URL map holds a record.
    bool HasNewURLs() const;
    // Whether rewritten links keep the address they were read with beside the new one: the setting, read at the
    // first ask, since every picture of a page asks.
    bool KeepsOriginalAddresses() const;

    // The source text, when given, is the address the object held as a URL read it, so that relinking need not
    // read it again.
    void AddURLData(const CQZ_URL& url, const void* data, const CQZ_String& sourceText = CQZ_String())
    {
        mURLData.Add(url, data, sourceText);
    }
    // The same for a URL of this context's own links (FindCollectedURL, FindCollectedWrittenURL), which is kept by
    // its address rather than copied: the context holds its links while it lives.
    void AddCollectedURLData(const CQZ_URL& url, const void* data, const CQZ_String& sourceText)
    {
        mURLData.AddLasting(url, data, sourceText);
    }
    const CQZ_URL* FindURLData(const void* data) const { return mURLData.Find(data); }
    const CQZ_URLDataPair* FindURLDataPair(const void* data) const { return mURLData.FindPair(data); }

private:
    // Whether the filter keeps a link written so.
    bool IsLinkWanted(const CQZ_URL& written) const;
    // Whether this context's own walk makes the visit and its filter keeps the link's mark.
    bool KeepsVisit(uint32_t visit, bool marked) const;
    // Which of this context (kHere) and its companion (kThere) record the link as new; one that holds it already
    // only notes the owner. Hash is set to the resolved text's, ignoring case.
    static constexpr uint32_t kHere = 0x01;
    static constexpr uint32_t kThere = 0x02;
    uint32_t PlaceLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind, bool marked,
                       const void* owner, uint32_t& hash);
    // False when the context holds a link of that resolved text already, the owner then noted.
    bool IsNewLink(const CQZ_URL& written, const CQZ_URL& resolved, const void* owner, uint32_t hash);
    // The one link object both contexts share when both record it: a save would copy every link's URLs twice.
    void KeepLink(const std::shared_ptr<const CQZ_Link>& made, uint32_t places, uint32_t hash, const void* owner);
    void AppendLink(const std::shared_ptr<const CQZ_Link>& made, uint32_t hash, const void* owner);
    // The kind as a text, kept from the last link: a page's links are mostly of one kind.
    const CQZ_String& KindText(const wchar_t* kind);
    // The index of the link whose resolved text equals the text ignoring case, or -1.
    int32_t FindLinkByText(const CQZ_String& text, uint32_t hash) const;
    // Enters the last link into the index, which grows to keep at least half its slots free.
    void IndexLastLink(uint32_t hash);

    int32_t mMode;
    int32_t mFilter;
    std::vector<std::shared_ptr<const CQZ_Link>> mLinks;
    CQZ_String mKindText;
    // The links by their resolved texts ignoring case, open addressed: a slot holds a link's index or -1, and each
    // link's hash is kept beside it. The texts are the links' own: no folded copy or node is made per link.
    std::vector<int32_t> mLinkSlots;
    std::vector<uint32_t> mLinkHashes;
    // The link collected for each owner given; an owner that spelt its link otherwise than the link's first owner
    // is kept as -1 - index.
    TQZ_PointerMap<int32_t> mOwnerLinks;
    TQZ_ObjectArray<CQZ_Object> mSecondList;
    CQZ_URL mURL;
    uint32_t mFlags;
    uint32_t mVisit; // the walks that the current visit belongs to
    mutable int8_t mKeepsOriginal; // -1 until asked
    CQZ_SaveContext* moCompanion;
    CQZ_DocumentContext* moDocumentContext;
    CQZ_URLMap* moURLMap;
    CQZ_URLDataList mURLData;
};

// The save's answer, else the setting's: an export without a save keeps original addresses too.
bool QZ_KeepsOriginalAddresses(const CQZ_SaveContext* save);
