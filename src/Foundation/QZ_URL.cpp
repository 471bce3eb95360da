// The URL value: parts, segments, parsing of URL text and local paths, and the composed texts.
#include "QZ_URL.h"

#include <utility>

#include "QZ_ExportContext.h"

namespace {

// At least the length of the URL's composed text, its fragment included.
int32_t ComposedLength(const CQZ_URL& url)
{
    // The 8 covers the separators that occur once: the scheme's colon, the two slashes before the
    // host, the port's colon, the slash before the path, a folder's closing slash, "?" and "#". A
    // separator missing here must be added when AppendComposedText gains one.
    int32_t length = url.GetScheme().GetLength() + url.GetHost().GetLength() + url.GetPort().GetLength() +
                     url.GetQuery().GetLength() + url.GetFragment().GetLength() + 8;
    for (int32_t i = 0; i < url.GetSegmentCount(); ++i)
        length += url.GetSegmentAt(i)->GetBase().GetLength() + url.GetSegmentAt(i)->GetExtension().GetLength() + 2;
    return length;
}

bool IsSlash(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

CQZ_String TextBetween(const wchar_t* first, const wchar_t* end)
{
    return CQZ_String(first, static_cast<int32_t>(end - first));
}

// A scheme is text before a colon that comes before any slash, "?" or "#".
const wchar_t* FindSchemeColon(const wchar_t* text)
{
    for (const wchar_t* p = text; *p; ++p) {
        // A colon in first place has no scheme before it, so ":x" is read as a path.
        if (*p == L':')
            return p > text ? p : nullptr;
        if (IsSlash(*p) || *p == L'?' || *p == L'#')
            return nullptr;
    }
    return nullptr;
}

} // namespace

// One pass over URL text: the scheme, the host, the path steps, the query and the fragment.
class CQZ_URL::CParser
{
public:
    explicit CParser(CQZ_URL& url) : mURL(url) {}

    void Parse(const wchar_t* text)
    {
        const wchar_t* p = text;
        bool hostAllowed = true;
        if (const wchar_t* colon = FindSchemeColon(text)) {
            mURL.mScheme = TextBetween(text, colon);
            p = colon + 1;
            if (mURL.IsMailTo()) {
                // The whole rest is kept as one text, even with "?" or "@" in it, and
                // AppendComposedText writes it back right after the colon.
                mURL.mQuery = p;
                return;
            }
            // Without a slash after the colon there is no host and the path is relative: "app:x".
            hostAllowed = IsSlash(*p) && !mURL.IsApp();
            mURL.SetFlag(kRelative, !IsSlash(*p));
        }
        if (hostAllowed && IsSlash(p[0]) && IsSlash(p[1]))
            p = ParseAuthority(p + 2);
        ParsePath(p);
    }

    bool SplitLogin() const { return mSplitLogin; }

private:
    // The host runs to the next slash, "?" or "#". A user name and password before an "@" go to
    // the login; a colon in the host begins the port, except in a file URL ("C:").
    const wchar_t* ParseAuthority(const wchar_t* p)
    {
        const wchar_t* end = p;
        while (*end && !IsSlash(*end) && *end != L'?' && *end != L'#')
            ++end;
        const wchar_t* hostStart = p;
        // The loop runs on to the last "@", so a user name may hold one: "me@home:pw@host" gives
        // the host "host", the user "me@home" and the password "pw".
        for (const wchar_t* q = p; q < end; ++q)
            if (*q == L'@')
                hostStart = q + 1;
        if (hostStart > p)
            TakeLogin(p, hostStart - 1);
        const wchar_t* portColon = nullptr;
        if (!mURL.IsFileScheme())
            for (const wchar_t* q = hostStart; q < end && !portColon; ++q)
                if (*q == L':')
                    portColon = q;
        mURL.mHost = TextBetween(hostStart, portColon ? portColon : end);
        if (portColon)
            mURL.mPort = TextBetween(portColon + 1, end);
        mURL.SetFlag(kRelative, !IsSlash(*end));
        return end;
    }

    void TakeLogin(const wchar_t* first, const wchar_t* end)
    {
        const wchar_t* colon = first;
        // Stops at the first colon, so a password may contain more of them: "u:a:b" gives the
        // password "a:b".
        while (colon < end && *colon != L':')
            ++colon;
        mURL.mLogin.mUserName = TextBetween(first, colon);
        mURL.mLogin.mPassword = colon < end ? TextBetween(colon + 1, end) : CQZ_String();
        mSplitLogin = true;
    }

    // A path that ends with a slash, before any query or fragment, names a folder.
    void ParsePath(const wchar_t* p)
    {
        const wchar_t* start = p;
        if (IsSlash(*p))
            mURL.SetFlag(kRelative, false);
        const wchar_t* step = p;
        for (; *p && *p != L'?' && *p != L'#'; ++p) {
            if (IsSlash(*p)) {
                // Doubled slashes leave an empty step, which EndStep drops: "/a//b/" gives the
                // segments "a" and "b" and the folder mark.
                EndStep(step, p);
                step = p + 1;
            }
        }
        EndStep(step, p);
        // The test against start keeps p[-1] inside the path; without it an empty path would look
        // at the character before it, which belongs to the host or scheme.
        if (step == p && p > start && IsSlash(p[-1]))
            mURL.SetFlag(kFolder, true);
        if (*p == L'?')
            mURL.mQuery = p + 1;
        else if (*p == L'#')
            mURL.mFragment = p + 1;
    }

    void EndStep(const wchar_t* first, const wchar_t* end)
    {
        if (end > first)
            mURL.AddSegment(CQZ_FileName::FromUnits(first, static_cast<int32_t>(end - first)));
    }

    CQZ_URL& mURL;
    bool mSplitLogin = false;
};

// Both texts begin stale, so neither is composed until it is first asked for.
CQZ_URL::CQZ_URL() : mFlags(kStaleBits | kRelative) {}

CQZ_URL::CQZ_URL(const wchar_t* text, bool fromPath) : CQZ_URL()
{
    if (fromPath)
        SetFromText(text);
    else
        SetText(text);
}

CQZ_URL::CQZ_URL(const CQZ_URL& other) : CQZ_CloneableExportable(other), mFlags(0)
{
    Assign(other);
}

CQZ_URL& CQZ_URL::operator=(const CQZ_URL& other)
{
    Assign(other);
    return *this;
}

// Swapping with a freshly set up URL leaves the other one empty and still usable.
CQZ_URL::CQZ_URL(CQZ_URL&& other) noexcept : CQZ_CloneableExportable(other), mFlags(kStaleBits | kRelative)
{
    Swap(other);
}

CQZ_URL& CQZ_URL::operator=(CQZ_URL&& other) noexcept
{
    // The other URL is left holding this one's former value, not an empty one.
    if (this != &other)
        Swap(other);
    return *this;
}

CQZ_URL::~CQZ_URL() = default;

// Texts and names change hands without touching their counts.
void CQZ_URL::Swap(CQZ_URL& other) noexcept
{
    // Swap and Assign list the same fields. A new field has to go into both, or a move or a copy
    // loses it.
    mText.Swap(other.mText);
    mFilePath.Swap(other.mFilePath);
    mScheme.Swap(other.mScheme);
    mHost.Swap(other.mHost);
    mPort.Swap(other.mPort);
    mSegments.Swap(other.mSegments);
    mFragment.Swap(other.mFragment);
    mQuery.Swap(other.mQuery);
    mExtraText.Swap(other.mExtraText);
    mLogin.mPassword.Swap(other.mLogin.mPassword);
    mLogin.mUserName.Swap(other.mLogin.mUserName);
    std::swap(mLogin.mSavePassword, other.mLogin.mSavePassword);
    std::swap(mFlags, other.mFlags);
    std::swap(mSaveFile, other.mSaveFile);
    std::swap(mSaveMethod, other.mSaveMethod);
    std::swap(mRequestMethod, other.mRequestMethod);
}

void CQZ_URL::Assign(const CQZ_URL& other)
{
    if (this == &other)
        return;
    // The composed texts are copied together with the flags that tell whether they are stale, so a
    // copy need not compose them again.
    mText = other.mText;
    mFilePath = other.mFilePath;
    mScheme = other.mScheme;
    mHost = other.mHost;
    mPort = other.mPort;
    mSegments = other.mSegments;
    mFragment = other.mFragment;
    mQuery = other.mQuery;
    mExtraText = other.mExtraText;
    mLogin = other.mLogin;
    mFlags = other.mFlags;
    mSaveFile = other.mSaveFile;
    mSaveMethod = other.mSaveMethod;
    mRequestMethod = other.mRequestMethod;
}

void CQZ_URL::Clear()
{
    ClearLocation();
    mSegments.Clear();
    mExtraText.Empty();
    mLogin.Clear();
    mText.Empty();
    mFilePath.Empty();
    // Set last and as a whole, which also drops the folder, drive-path and as-given marks. The
    // save and request fields are not touched by Clear.
    mFlags = kStaleBits | kRelative;
}

void CQZ_URL::Export(CQZ_ExportContext& context)
{
    context.WriteString(GetText());
}

void CQZ_URL::SetFlag(uint32_t flag, bool on)
{
    mFlags = on ? (mFlags | flag) : (mFlags & ~flag);
}

void CQZ_URL::SetFromText(const wchar_t* text)
{
    // Null empties the URL here, whereas SetText and SetFilePath ignore it.
    if (!text) {
        Clear();
        return;
    }
    // Without this test "C:\x" would go to SetText and be read as a URL with the scheme "C". The
    // length is checked first, so text[1] is read only when it exists; "C:" alone, with length 2,
    // goes to SetText.
    bool drivePath = QZ_TextLength(text) > 2 && text[1] == L':' &&
        ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
    if (drivePath)
        SetFilePath(text);
    else
        SetText(text);
}

// The text is kept as given, unless a login was split off: then it is composed again without it.
// The text is copied first: it may be this URL's own text.
void CQZ_URL::SetText(const wchar_t* text)
{
    if (!text)
        return;
    const CQZ_String given(text);
    Clear();
    CParser parser(*this);
    parser.Parse(given);
    mText = given;
    // Has to follow the parse, because AddSegment calls Invalidate for each segment it adds. Only
    // the URL text is marked fresh; the file path is still composed on demand.
    mFlags = (mFlags & ~kTextStale) | kTextAsGiven;
    if (parser.SplitLogin())
        mFlags |= kTextStale;
}

// Windows takes both slashes as separators, and no file name can hold either.
void CQZ_URL::SetFilePath(const wchar_t* path)
{
    if (!path)
        return;
    // Clear empties mFilePath, and the path passed in may be that very text.
    const CQZ_String given(path);
    Clear();
    mScheme = L"file";
    const wchar_t* p = given;
    // "\\server\share\a.txt" gives the host "server" and the segments "share" and "a.txt".
    if (IsSlash(p[0]) && IsSlash(p[1])) {
        const wchar_t* server = p + 2;
        for (p = server; *p && !IsSlash(*p); ++p) {
        }
        mHost = TextBetween(server, p);
    } else {
        // "C:\dir\a.htm" gives the host "C:" and the segments "dir" and "a.htm". The search ends
        // at a slash, so a colon further along is not taken for a drive.
        const wchar_t* colon = p;
        while (*colon && *colon != L':' && !IsSlash(*colon))
            ++colon;
        if (*colon == L':') {
            mHost = TextBetween(p, colon + 1);
            mFlags |= kFromDrivePath;
            p = colon + 1;
        }
    }
    // "C:x" has no slash after the drive and stays relative, so it is not turned into "C:\x".
    SetFlag(kRelative, !IsSlash(*p));
    const wchar_t* step = p;
    for (; *p; ++p) {
        if (IsSlash(*p)) {
            if (p > step)
                AddSegment(CQZ_FileName::FromUnits(step, static_cast<int32_t>(p - step)));
            step = p + 1;
        }
    }
    if (p > step)
        AddSegment(CQZ_FileName::FromUnits(step, static_cast<int32_t>(p - step)));
    else if (p > given.GetText() && IsSlash(p[-1]))
        mFlags |= kFolder;
    // Stored after the segments are added, since each of them invalidates it. The path keeps its
    // given spelling, forward slashes included, until the next edit.
    mFilePath = given;
    mFlags &= ~kFilePathStale;
}

// Like the other part setters, it stores the text without parsing it, so the scheme is given
// without its colon. Null changes nothing, an empty text removes the part, and Invalidate has to
// follow, or GetText and GetFilePath would go on returning the old texts.
void CQZ_URL::SetScheme(const wchar_t* scheme)
{
    if (!scheme)
        return;
    mScheme = scheme;
    Invalidate();
}

void CQZ_URL::SetHost(const wchar_t* host)
{
    if (!host)
        return;
    mHost = host;
    Invalidate();
}

void CQZ_URL::SetQuery(const wchar_t* query)
{
    if (!query)
        return;
    mQuery = query;
    Invalidate();
}

void CQZ_URL::SetFragment(const wchar_t* fragment)
{
    if (!fragment)
        return;
    mFragment = fragment;
    Invalidate();
}

// The closing slash is written only after a segment, so on a URL without any the mark adds no
// second slash to the text.
void CQZ_URL::SetTrailingSlash(bool folder)
{
    SetFlag(kFolder, folder);
    Invalidate();
}

void CQZ_URL::SetRelative(bool relative)
{
    SetFlag(kRelative, relative);
    Invalidate();
}

// Segments, login, extra text and the relative and folder marks stay; Clear resets those itself.
void CQZ_URL::ClearLocation()
{
    mScheme.Empty();
    mHost.Empty();
    mPort.Empty();
    mQuery.Empty();
    mFragment.Empty();
    Invalidate();
}

// Empty names never become segments.
void CQZ_URL::AddSegment(const CQZ_FileName& name)
{
    if (name.GetBase().IsEmpty() && name.GetExtension().IsEmpty())
        return;
    mSegments.Add(name);
    Invalidate();
}

void CQZ_URL::AppendSegment(const wchar_t* name)
{
    if (QZ_TextLength(name) == 0)
        return;
    AddSegment(CQZ_FileName(name));
    SetFlag(kFolder, false);
}

void CQZ_URL::AppendSegmentWithExtension(const wchar_t* base, const wchar_t* extension)
{
    AddSegment(CQZ_FileName(base, extension));
    SetFlag(kFolder, false);
}

void CQZ_URL::AppendSegmentCopy(const CQZ_FileName& name)
{
    AddSegment(name);
    SetFlag(kFolder, false);
}

void CQZ_URL::AppendFolder(const wchar_t* name)
{
    if (QZ_TextLength(name) == 0)
        return;
    AddSegment(CQZ_FileName(name));
    SetFlag(kFolder, true);
}

void CQZ_URL::AppendFolderWithExtension(const wchar_t* base, const wchar_t* extension)
{
    AddSegment(CQZ_FileName(base, extension));
    SetFlag(kFolder, true);
}

// Leaves the query, the fragment and the folder mark as they are, unlike RemoveLastSegment.
void CQZ_URL::DropLastSegment()
{
    mSegments.RemoveLast();
    Invalidate();
}

void CQZ_URL::RemoveLastSegment()
{
    DropLastSegment();
    mQuery.Empty();
    mFragment.Empty();
    mExtraText.Empty();
    SetFlag(kFolder, true);
    Invalidate();
}

const CQZ_FileName* CQZ_URL::GetLastSegment() const
{
    // Without segments this asks for index -1, and callers must be ready for a null answer, as
    // GetLeafName and HasBookExtension are.
    return GetSegmentAt(GetSegmentCount() - 1);
}

void CQZ_URL::SetExtension(const wchar_t* extension)
{
    if (GetSegmentCount() > 0) {
        mSegments.EditAt(GetSegmentCount() - 1).SetExtension(extension);
        Invalidate();
    }
}

void CQZ_URL::AppendHashToExtension()
{
    if (GetSegmentCount() > 0) {
        // The mark becomes part of the segment and not of mFragment, so a text composed without
        // its fragment still has it.
        mSegments.EditAt(GetSegmentCount() - 1).AppendToExtension(L'#');
        Invalidate();
    }
}

void CQZ_URL::AppendTildeToName()
{
    if (GetSegmentCount() > 0) {
        mSegments.EditAt(GetSegmentCount() - 1).AppendToBase(L'~');
        Invalidate();
    }
}

// A mailto URL is its address; every other URL puts a slash between a host and its path.
// The text is made in one block of the composed length: a page's thousand links each compose theirs.
void CQZ_URL::ComposeText() const
{
    mText.Empty();
    if (!IsEmpty())
        mText.GetBuffer(ComposedLength(*this));
    AppendComposedText(mText, true);
    // From here mText has the composed spelling, which lets ComposeTextWithoutFragment return it
    // directly.
    mFlags &= ~kTextAsGiven;
}

// A composed text without a fragment is the answer already: the map and cache keys of a save are made by the
// thousand, each from a URL whose text its link composed.
CQZ_String CQZ_URL::ComposeTextWithoutFragment() const
{
    if (mFragment.IsEmpty() && (mFlags & (kTextStale | kTextAsGiven)) == 0)
        return mText;
    CQZ_String text;
    AppendComposedText(text, false);
    return text;
}

void CQZ_URL::AppendComposedText(CQZ_String& text, bool withFragment) const
{
    if (!mScheme.IsEmpty()) {
        text.Append(mScheme);
        text.AppendChar(L':');
    }
    if (IsMailTo()) {
        text.Append(mQuery);
        return;
    }
    if (!mHost.IsEmpty()) {
        text.AppendWide(L"//");
        text.Append(mHost);
    }
    if (!mPort.IsEmpty()) {
        text.AppendChar(L':');
        text.Append(mPort);
    }
    if (!IsRelative() || (!mHost.IsEmpty() && GetSegmentCount() > 0))
        text.AppendChar(L'/');
    for (int32_t i = 0; i < GetSegmentCount(); ++i) {
        if (i > 0)
            text.AppendChar(L'/');
        GetSegmentAt(i)->AppendTo(text);
    }
    if (IsFolder() && GetSegmentCount() > 0)
        text.AppendChar(L'/');
    AppendQueryAndFragment(text, withFragment);
}

void CQZ_URL::AppendQueryAndFragment(CQZ_String& text, bool withFragment) const
{
    if (!mQuery.IsEmpty()) {
        text.AppendChar(L'?');
        text.Append(mQuery);
    }
    if (withFragment && !mFragment.IsEmpty()) {
        text.AppendChar(L'#');
        text.Append(mFragment);
    }
}

// A drive's root keeps its backslash ("C:\"): "C:" alone names the drive's current folder.
void CQZ_URL::ComposeFilePath() const
{
    mFilePath.Empty();
    if (!mHost.IsEmpty()) {
        // A host that ends with a colon is a drive and stands bare; any other is a server and gets
        // the two leading backslashes. Query and fragment have no place in a file path and are
        // left out.
        if (mHost[mHost.GetLength() - 1] != L':')
            mFilePath.AppendWide(L"\\\\");
        mFilePath.Append(mHost);
    }
    if (!mPort.IsEmpty()) {
        mFilePath.AppendWide(L"\\\\");
        mFilePath.Append(mPort);
    }
    if (!IsRelative() && (GetSegmentCount() > 0 || IsFolder()))
        mFilePath.AppendChar(L'\\');
    for (int32_t i = 0; i < GetSegmentCount(); ++i) {
        if (i > 0)
            mFilePath.AppendChar(L'\\');
        GetSegmentAt(i)->AppendTo(mFilePath);
    }
    if (IsFolder() && GetSegmentCount() > 0)
        mFilePath.AppendChar(L'\\');
}

const CQZ_String& CQZ_URL::GetText() const
{
    // Although const, this may write mText and mFlags, so threads that share one URL need a lock
    // even for reading. The reference is to the cached text, which a later edit and call replace.
    if (mFlags & kTextStale) {
        ComposeText();
        mFlags &= ~kTextStale;
    }
    return mText;
}

const CQZ_String& CQZ_URL::GetFilePath() const
{
    if (mFlags & kFilePathStale) {
        ComposeFilePath();
        mFlags &= ~kFilePathStale;
    }
    return mFilePath;
}

CQZ_String CQZ_URL::GetLeafName() const
{
    const CQZ_FileName* last = GetLastSegment();
    return last ? last->GetBase() : mHost;
}

void CQZ_URL::GetTitle(CQZ_String& out) const
{
    out = GetLeafName();
    if (out.IsEmpty())
        out = L"Untitled";
}

bool CQZ_URL::IsAbsolute() const
{
    // "file:/x" is absolute through its rooted path, "app:/x" is not because an app URL needs a
    // host for that, and "//h/x" is not because it has no scheme.
    return !mScheme.IsEmpty() && (!mHost.IsEmpty() || (!IsApp() && !IsRelative()));
}

bool CQZ_URL::IsSameLocation(const CQZ_URL& other) const
{
    const uint32_t shape = kRelative | kFolder;
    if (!mScheme.EqualNoCase(other.mScheme) || !mHost.EqualNoCase(other.mHost) || !mPort.EqualNoCase(other.mPort) ||
        (mFlags & shape) != (other.mFlags & shape) || GetSegmentCount() != other.GetSegmentCount())
        return false;
    for (int32_t i = 0; i < GetSegmentCount(); ++i)
        if (!GetSegmentAt(i)->Equals(*other.GetSegmentAt(i)))
            return false;
    return true;
}

// Compares segments alone, not scheme or host. A URL without segments is a prefix of every other,
// and one with equal segments counts as a prefix too.
bool CQZ_URL::IsPrefixOf(const CQZ_URL& other) const
{
    if (other.GetSegmentCount() < GetSegmentCount())
        return false;
    for (int32_t i = 0; i < GetSegmentCount(); ++i)
        if (!GetSegmentAt(i)->Equals(*other.GetSegmentAt(i)))
            return false;
    return true;
}

bool CQZ_URL::HasBookExtension(const wchar_t* name) const
{
    const CQZ_FileName* last = GetLastSegment();
    if (!last)
        return false;
    // With a name, both base and extension have to match; without one, the extension is enough.
    if (name && *name)
        return last->EqualsParts(name, L"htd") || last->EqualsParts(name, L"book");
    return last->HasExtension(L"htd") || last->HasExtension(L"book");
}

void CQZ_URL::EnsureBookExtension(const wchar_t* name)
{
    if (!HasBookExtension(name))
        AppendFolderWithExtension(name, L"book");
}

// Returns the first match by IsSameLocation, so an entry that differs only in query or fragment is
// found. Entries must not be null.
int32_t QZ_FindURLInArray(const TQZ_ObjectArray<CQZ_URL>& urls, const CQZ_URL& url)
{
    for (int32_t i = 0; i < urls.GetSize(); ++i) {
        if (urls.GetAt(i)->IsSameLocation(url))
            return i;
    }
    return -1;
}

void QZ_RemoveURLFromArray(TQZ_ObjectArray<CQZ_URL>& urls, const CQZ_URL& url)
{
    int32_t index = QZ_FindURLInArray(urls, url);
    if (index < 0)
        return;
    CQZ_URL* found = urls.GetAt(index);
    // Taken out before it is deleted, so the array never holds a dead pointer. Only the first
    // match goes, and it must have been made with new. If url refers to that very entry, the
    // caller must not use it afterwards.
    urls.RemoveAt(index);
    delete found;
}
