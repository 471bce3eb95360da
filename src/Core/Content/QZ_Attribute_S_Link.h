// CQZ_Attribute_S_Link: the run of an "a" tag: a link, a target or an index entry, and its state.
#pragma once

#include <cstdint>
#include <memory>

#include "QZ_Attribute.h"

class CQZ_CSSSimpleSelector;
class CQZ_DocumentContext;
class CQZ_ImageMapShape;
class CQZ_Link;
class CQZ_URL;

class CQZ_Attribute_S_Link : public CQZ_Attribute
{
public:
    enum LinkState : int32_t
    {
        kStateLink = 0,
        kStateActive = 1, // a load of the URL is in progress
        kStateVisited = 2,
        kStateFailed = 3,
    };

    static constexpr const wchar_t* kHrefAttribute = L"href";

    CQZ_Attribute_S_Link() = default;
    // A copy starts with the plain link state.
    CQZ_Attribute_S_Link(const CQZ_Attribute_S_Link& other);
    ~CQZ_Attribute_S_Link() override;

    CQZ_Attribute_S_Link* Clone() const override { return new CQZ_Attribute_S_Link(*this); }
    int32_t GetType() const override { return kTypeLink; }
    const wchar_t* GetDisplayName() override;
    void UpdateState(const CQZ_CSSSelector& selector, CQZ_VFrameContext& context) override;
    void AddStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context) override;
    void Notify(CQZ_ContentNotification& notification) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;

    // The non-empty "href" and "name" texts, else null.
    const wchar_t* GetHref() const;
    bool HasHref() const { return HasNonEmptyAttribute(kHrefAttribute); }
    const wchar_t* GetName() const;
    bool IsIndexEntry() const;

    // The link record of "href" resolved against the context's base (as written without a
    // context), with its target; false without "href". Made when asked, never kept: a page holds
    // its links by the thousand, and the address is a short step from the tag.
    bool ResolveLink(const CQZ_DocumentContext* context, CQZ_Link& link) const;
    // The address of "href" alone, resolved the same way; false without "href".
    bool ResolveURL(const CQZ_DocumentContext* context, CQZ_URL& url) const;
    int32_t GetLinkState() const { return static_cast<int32_t>(GetKindBits() & kStateBits); }
    // The state of the resolved address: a load in progress, a failed load or a visit.
    void UpdateLinkState(const CQZ_DocumentContext* context);
    // The run's selector with its state's pseudo-class, kept so that an inline element's path can share
    // it: made when an element's path first asks, since few links hold an element and a page holds
    // links by the ten thousand.
    CQZ_CSSSimpleSelector& GetStateSelector();
    // The shape of the "shape" attribute, read on first use; null without one or when it is invalid.
    CQZ_ImageMapShape* GetImageMap(CQZ_DocumentContext* context);
    // Asks the figure frame of the notification to draw the shape over it (QZ_Attribute_S_Link_C_Frames.cpp).
    void DrawOnFigure(CQZ_ContentNotification& notification);

private:
    bool CopyHref(CQZ_String& href) const;
    bool ExportHref(CQZ_ExportContext& context, const CQZ_String& written);
    void CollectLink(CQZ_ContentNotification& notification);
    void RewriteForSave(CQZ_ContentNotification& notification);
    void AppendRow(CQZ_ContentNotification& notification, const wchar_t* name, const wchar_t* href);

    void AddCascadedStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context);
    const wchar_t* GetStatePseudoClass() const;
    // The state's selector written into the caller's step, for a cascade that keeps no path.
    void WriteStateSelector(CQZ_CSSSimpleSelector& step) const;

    // What few links hold: the selector an element's path shares, the shape of an image map.
    struct SRare : public CQZ_PoolAllocated
    {
        SRare() = default;
        SRare(const SRare&) = delete;
        SRare& operator=(const SRare&) = delete;
        ~SRare();

        std::unique_ptr<CQZ_CSSSimpleSelector> mStateSelector;
        CQZ_ImageMapShape* mImageMap = nullptr;
        bool mImageMapRead = false;
    };
    struct SRareTable;

    // A page holds links by the ten thousand, in 32-byte blocks like every run: the state and the
    // mark of a rare record are the run's kind bits, and the rare records sit in a table of the
    // process's, by link.
    static constexpr uint32_t kStateBits = 0x3;
    static constexpr uint32_t kHasRareBit = 0x4;
    static_assert(kHasRareBit < (1u << kKindBitCount), "a link's marks fit the run's kind bits");

    static SRareTable& RareTable();
    void SetLinkState(int32_t state) { SetKindBits((GetKindBits() & ~kStateBits) | static_cast<uint32_t>(state)); }
    // The link's rare record, or null when it has none.
    SRare* FindRare() const;
    SRare& Rare();
};

// Writes href="link" and, unless the tag has one or "SaveOriginalLinkAddresses" is off, the
// address as written in original-href: the part every rewritten href shares.
void QZ_WriteRewrittenHref(CQZ_ExportContext& context, const CQZ_URL& link, const CQZ_String& writtenText,
                           const CQZ_HTMLTag& tag);
