// CQZ_URL: a URL held as its parts, made from URL text or a local path, resolved and made relative.
//
// CQZ_URL keeps its parts and composes its text and file path on demand; the login (user and password) is never part
// of either text, nor of the display text or any export. "app:" resolves below
// CQZ_VApplication::GetApplicationFolder() and cannot leave it.
#pragma once

#include <cstdint>

#include "QZ_FileName.h"
#include "QZ_Login.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"
#include "QZ_URLSegments.h"

// The URL text and the local file path are composed on demand from the parts. The login travels
// with the URL but is never part of either text, so a password cannot leak into anything written.
// Links, listings and the save's records hold URLs by the thousand: they come from the pool.
class CQZ_URL : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    enum Flags : uint32_t
    {
        kTextStale = 0x01,
        kFilePathStale = 0x02,
        kStaleBits = 0x0F,
        kRelative = 0x10,
        kFolder = 0x20,
        kFromDrivePath = 0x40,
        kTextAsGiven = 0x80, // the text is the one the URL was read from, not composed from its parts
    };
    // How an HTTP URL is asked for: a POST sends its query as the body.
    enum RequestMethod : int32_t
    {
        kMethodGet = 0,
        kMethodPost = 1,
    };
    enum SaveMethod : int32_t
    {
        kSaveMethodNone = 0,
        kSaveMethodComputeRelative = 1,
        kSaveMethodComputeAbsolute = 2,
    };

    CQZ_URL();
    CQZ_URL(const wchar_t* text, bool fromPath);
    CQZ_URL(const CQZ_URL& other);
    CQZ_URL& operator=(const CQZ_URL& other);
    // The other is left an empty URL, or after an assignment this URL's old value: for a temporary that dies next.
    CQZ_URL(CQZ_URL&& other) noexcept;
    CQZ_URL& operator=(CQZ_URL&& other) noexcept;
    ~CQZ_URL() override;

    CQZ_URL* Clone() const override { return new CQZ_URL(*this); }
    void Export(CQZ_ExportContext& context) override;
    void Assign(const CQZ_URL& other);
    void Clear();

    // Parsing never fails; every text gives a URL. Null texts are ignored by the setters.
    void SetFromText(const wchar_t* text);
    void SetText(const wchar_t* text);
    void SetFilePath(const wchar_t* path);
    void Resolve(const CQZ_URL& base, const CQZ_URL& relative);
    void MakeRelative(const CQZ_URL& base, const CQZ_URL& target);

    void SetScheme(const wchar_t* scheme);
    void SetHost(const wchar_t* host);
    void SetQuery(const wchar_t* query);
    void SetFragment(const wchar_t* fragment);
    void SetTrailingSlash(bool folder);
    void SetRelative(bool relative);
    void ClearLocation();
    void Invalidate() { mFlags |= kStaleBits; }

    void AppendSegment(const wchar_t* name);
    void AppendSegmentWithExtension(const wchar_t* base, const wchar_t* extension);
    void AppendSegmentCopy(const CQZ_FileName& name);
    void AppendFolder(const wchar_t* name);
    void AppendFolderWithExtension(const wchar_t* base, const wchar_t* extension);
    void RemoveLastSegment();
    const CQZ_FileName* GetLastSegment() const;
    // Null outside the path. Inline: the save's walks over thousands of links read every name.
    const CQZ_FileName* GetSegmentAt(int32_t index) const
    {
        return index >= 0 && index < GetSegmentCount() ? mSegments.GetAt(index) : nullptr;
    }
    int32_t GetSegmentCount() const { return mSegments.GetSize(); }
    void SetExtension(const wchar_t* extension);
    void AppendHashToExtension();
    void AppendTildeToName();

    const CQZ_String& GetText() const;
    // The text composed from the parts without the fragment, whatever text the URL was read from, and
    // without a copy of the URL made for it; the text already composed when there is no fragment.
    CQZ_String ComposeTextWithoutFragment() const;
    const CQZ_String& GetFilePath() const;
    void GetNormalizedFilePath(CQZ_String& out) const;
    const CQZ_String& GetScheme() const { return mScheme; }
    const CQZ_String& GetHost() const { return mHost; }
    const CQZ_String& GetPort() const { return mPort; }
    const CQZ_String& GetQuery() const { return mQuery; }
    const CQZ_String& GetFragment() const { return mFragment; }
    CQZ_String GetLeafName() const;
    void GetTitle(CQZ_String& out) const;
    void GetDisplayText(CQZ_String& out) const;

    bool IsRelative() const { return (mFlags & kRelative) != 0; }
    bool IsFolder() const { return (mFlags & kFolder) != 0; }
    bool IsFromDrivePath() const { return (mFlags & kFromDrivePath) != 0; }
    bool IsAbsolute() const;
    bool IsFile() const { return IsFileScheme() && !IsRelative(); }
    bool IsEmpty() const { return mScheme.IsEmpty() && GetSegmentCount() == 0; }
    bool IsFTP() const { return mScheme.EqualNoCase(L"ftp"); }
    bool IsHTTP() const { return mScheme.EqualNoCase(L"http"); }
    bool IsApp() const { return mScheme.EqualNoCase(L"app"); }
    bool IsFileScheme() const { return mScheme.EqualNoCase(L"file"); }
    bool IsMailTo() const { return mScheme.EqualNoCase(L"mailto"); }
    bool EqualsText(const CQZ_URL& other) const { return GetText().EqualNoCase(other.GetText()); }
    bool IsSameLocation(const CQZ_URL& other) const;
    bool IsPrefixOf(const CQZ_URL& other) const;
    bool HasBookExtension(const wchar_t* name) const;
    void EnsureBookExtension(const wchar_t* name);
    bool IsInsideSite() const;
    void SetToSiteRoot(const CQZ_URL& other);

    // The kinds of the last segment; a folder or a URL without segments is of none.
    bool IsURLShortcut() const { return HasLeafKind(&CQZ_FileName::IsURLShortcut); }
    bool IsHTMLFile() const { return HasLeafKind(&CQZ_FileName::IsHTMLFile); }
    bool IsDocumentTemplate() const { return HasLeafKind(&CQZ_FileName::IsDocumentTemplate); }
    bool IsImageFile() const { return HasLeafKind(&CQZ_FileName::IsImageFile); }
    bool IsStyleSheet() const { return HasLeafKind(&CQZ_FileName::IsStyleSheet); }
    bool IsStyleSheetTemplate() const { return HasLeafKind(&CQZ_FileName::IsStyleSheetTemplate); }
    bool IsTableTemplate() const { return HasLeafKind(&CQZ_FileName::IsTableTemplate); }
    bool IsFormTemplate() const { return HasLeafKind(&CQZ_FileName::IsFormTemplate); }
    bool IsSiteDatabase() const { return HasLeafKind(&CQZ_FileName::IsSiteDatabase); }
    bool IsAppletTemplate() const { return HasLeafKind(&CQZ_FileName::IsAppletTemplate); }
    bool IsObjectTemplate() const { return HasLeafKind(&CQZ_FileName::IsObjectTemplate); }
    bool IsSnippet() const { return HasLeafKind(&CQZ_FileName::IsSnippet); }
    bool IsTextFile() const { return HasLeafKind(&CQZ_FileName::IsTextFile); }
    int32_t GetIconId() const;
    CQZ_String GetKindName() const;

    const CQZ_String& GetExtraText() const { return mExtraText; }
    void SetExtraText(const wchar_t* text) { mExtraText = text; }
    const CQZ_Login& GetLogin() const { return mLogin; }
    CQZ_Login& GetLogin() { return mLogin; }
    void SetLogin(const CQZ_Login& login) { mLogin = login; }
    bool GetSaveFile() const { return mSaveFile; }
    void SetSaveFile(bool saveFile) { mSaveFile = saveFile; }
    int32_t GetSaveMethod() const { return mSaveMethod; }
    void SetSaveMethod(int32_t method) { mSaveMethod = method; }
    int32_t GetRequestMethod() const { return mRequestMethod; }
    void SetRequestMethod(int32_t method) { mRequestMethod = method; }

private:
    class CParser;

    bool HasLeafKind(bool (CQZ_FileName::*test)() const) const;

    void AddSegment(const CQZ_FileName& name);
    void DropLastSegment();
    void SetFlag(uint32_t flag, bool on);
    void TakeLocation(const CQZ_URL& other);
    void Swap(CQZ_URL& other) noexcept;
    void AppendResolvedSegments(const CQZ_URL& relative, int32_t floor);
    void ComposeTextOnBase(const CQZ_URL& base, const CQZ_URL& relative);
    void AppendAppFolder();
    void ComposeText() const;
    void AppendComposedText(CQZ_String& text, bool withFragment) const;
    void AppendQueryAndFragment(CQZ_String& text, bool withFragment) const;
    void ComposeFilePath() const;
    void AppendRelativeFolders(CQZ_String& out, int32_t first, int32_t end) const;

    mutable CQZ_String mText;
    mutable CQZ_String mFilePath;
    CQZ_String mScheme;
    CQZ_String mHost; // for a local path, the drive ("C:") or the server
    CQZ_String mPort;
    CQZ_URLSegments mSegments; // never an empty name; shared with the URL's copies
    CQZ_String mFragment;
    CQZ_String mQuery; // for "mailto", the address
    CQZ_String mExtraText;
    CQZ_Login mLogin;
    mutable uint32_t mFlags;
    bool mSaveFile = false;
    int32_t mSaveMethod = kSaveMethodNone;
    int32_t mRequestMethod = kMethodGet;
};

// The index of the first URL at the same location, or -1.
int32_t QZ_FindURLInArray(const TQZ_ObjectArray<CQZ_URL>& urls, const CQZ_URL& url);
// Removes and deletes that URL.
void QZ_RemoveURLFromArray(TQZ_ObjectArray<CQZ_URL>& urls, const CQZ_URL& url);
