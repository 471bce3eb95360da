// Where a save puts the page and its linked files, and which files a re-save writes or recycles: functions of URLs and folder listings.
#include "QZ_VEvent_S_SaveHTMLDocument.h"

#include <vector>

#include "QZ_DebugPrint.h"
#include "QZ_FolderListing.h"
#include "QZ_Link.h"
#include "QZ_PointerMap.h"
#include "QZ_SafeFileName.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringArray.h"
#include "QZ_StringMap.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLKey.h"
#include "QZ_VApplication.h"

namespace {

// The folder below the destination that each kind of linked file goes into; any other kind is a style sheet's.
struct QZ_LinkFolderRow
{
    const wchar_t* mKind;
    const wchar_t* mFolder;
};
const QZ_LinkFolderRow kLinkFolders[] = {
    {L"image", L"Images"},
    {L"java-class", L"Classes"},
    {nullptr, L"StyleSheets"},
};

constexpr wchar_t kIndexBaseName[] = L"index";
constexpr wchar_t kWrapperExtension[] = L"book";

// The URL's folder: the URL itself when it names a folder, else the URL without its last segment.
CQZ_URL FolderOf(const CQZ_URL& url)
{
    CQZ_URL folder(url);
    folder.SetQuery(L"");
    folder.SetFragment(L"");
    if (!folder.IsFolder() && folder.GetLastSegment())
        folder.RemoveLastSegment();
    folder.SetTrailingSlash(true);
    return folder;
}

// Local names are one file whatever their case; other schemes keep theirs.
CQZ_String FileKey(const CQZ_URL& url)
{
    CQZ_String key = QZ_MakeURLKey(url);
    if (url.IsFileScheme())
        key.MakeLower();
    return key;
}

// Strictly below the folder, on the same server.
bool IsBelow(const CQZ_URL& folder, const CQZ_URL& url)
{
    return url.GetScheme().EqualNoCase(folder.GetScheme()) && url.GetHost().EqualNoCase(folder.GetHost()) &&
           url.GetPort().EqualNoCase(folder.GetPort()) && url.GetSegmentCount() > folder.GetSegmentCount() &&
           folder.IsPrefixOf(url);
}

// The path of a URL below the folder, "Images/logo.gif", lower-cased: two names that are one file give one key.
CQZ_String RelativeKey(const CQZ_URL& folder, const CQZ_URL& url)
{
    CQZ_String key;
    for (int32_t i = folder.GetSegmentCount(); i < url.GetSegmentCount(); ++i) {
        if (!key.IsEmpty())
            key.AppendChar(L'/');
        key.Append(url.GetSegmentAt(i)->GetText());
    }
    key.MakeLower();
    return key;
}

// The file at a listed path below the folder ("Images/logo.gif").
CQZ_URL URLBelow(const CQZ_URL& folder, const CQZ_String& path)
{
    CQZ_URL url(folder);
    int32_t start = 0;
    for (int32_t i = 0; i < path.GetLength(); ++i) {
        if (path[i] == L'/') {
            url.AppendFolder(path.Mid(start, i - start));
            start = i + 1;
        }
    }
    url.AppendSegment(path.MidFrom(start));
    return url;
}

void Note(const wchar_t* text)
{
    QZ_DebugPrint(L"%s", text);
}

void TraceIfVerbose(CQZ_UIDelegate* delegate, const wchar_t* pattern, const CQZ_URL& url)
{
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->ShowFormattedTrace(pattern, url.GetFilePath().GetText());
}

// Whether the names are the very same texts (not only equal ones): copies of one URL share them.
bool IsSameText(const CQZ_String& a, const CQZ_String& b)
{
    return a.GetText() == b.GetText();
}

// Whether many URLs lie below one folder. The links of a page are resolved against one base and share its names, so
// a URL that holds the very texts of the last URL found below, up to the folder's depth, is below without a
// comparison: the names are compared once for a page's thousand links.
class CBelowTest
{
public:
    explicit CBelowTest(const CQZ_URL& folder) : mFolder(folder) {}

    bool Holds(const CQZ_URL& url)
    {
        if (mLast && SharesFolderTexts(*mLast, url))
            return true;
        if (!IsBelow(mFolder, url))
            return false;
        mLast = &url;
        return true;
    }

private:
    bool SharesFolderTexts(const CQZ_URL& below, const CQZ_URL& url) const
    {
        const int32_t depth = mFolder.GetSegmentCount();
        if (url.GetSegmentCount() <= depth || !IsSameText(below.GetScheme(), url.GetScheme()) ||
            !IsSameText(below.GetHost(), url.GetHost()) || !IsSameText(below.GetPort(), url.GetPort()))
            return false;
        for (int32_t i = 0; i < depth; ++i) {
            const CQZ_FileName& a = *below.GetSegmentAt(i);
            const CQZ_FileName& b = *url.GetSegmentAt(i);
            if (!IsSameText(a.GetBase(), b.GetBase()) || !IsSameText(a.GetExtension(), b.GetExtension()))
                return false;
        }
        return true;
    }

    const CQZ_URL& mFolder;
    const CQZ_URL* mLast = nullptr;
};

// Texts hash alike ignoring case, as MakeLower folds them.
constexpr uint32_t HashUnit(uint32_t hash, wchar_t unit)
{
    return hash * 33u + static_cast<uint16_t>(unit >= L'A' && unit <= L'Z' ? unit + (L'a' - L'A') : unit);
}

wchar_t FoldUnit(wchar_t unit)
{
    return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit + (L'a' - L'A')) : unit;
}

// The names of a URL from `first` on as a path, "Images/logo.gif", unit by unit: no text is made for them.
template <typename Visit>
bool VisitPathUnits(const CQZ_URL& url, int32_t first, Visit visit)
{
    const auto units = [&visit](const CQZ_String& text) {
        for (const wchar_t* unit = text.GetText(); *unit; ++unit)
            if (!visit(*unit))
                return false;
        return true;
    };
    for (int32_t i = first; i < url.GetSegmentCount(); ++i) {
        const CQZ_FileName& name = *url.GetSegmentAt(i);
        if ((i > first && !visit(L'/')) || !units(name.GetBase()))
            return false;
        if (!name.GetExtension().IsEmpty() && (!visit(L'.') || !units(name.GetExtension())))
            return false;
    }
    return true;
}

} // namespace

// The listed paths below the destination ("Images/logo.gif"), found ignoring case by the names of a URL below it,
// without a folded copy of either or a node for each: open addressed, each listed path's hash kept beside it. Two
// paths that are one file whatever their case share the first one's place; the page itself is none of them.
class CQZ_SavePlaces::ListedPaths
{
public:
    ListedPaths(const CQZ_StringArray& paths, const CQZ_URL& folder, const CQZ_URL& page)
        : mPaths(paths), mDepth(folder.GetSegmentCount()), mFirstPlace(paths.GetSize(), -1), mHashes(paths.GetSize())
    {
        size_t slots = 64;
        while (slots < 2 * static_cast<size_t>(paths.GetSize()))
            slots *= 2;
        mSlots.assign(slots, -1);
        const bool pageBelow = IsBelow(folder, page);
        const uint32_t pageHash = pageBelow ? HashOf(page) : 0;
        for (int32_t i = 0; i < paths.GetSize(); ++i) {
            uint32_t hash = 0;
            for (const wchar_t* unit = paths[i].GetText(); *unit; ++unit)
                hash = HashUnit(hash, *unit);
            mHashes[i] = hash;
            if (pageBelow && hash == pageHash && Matches(i, page))
                continue;
            size_t slot = hash & (mSlots.size() - 1);
            for (; mSlots[slot] >= 0; slot = (slot + 1) & (mSlots.size() - 1)) {
                const int32_t other = mSlots[slot];
                if (mHashes[other] == hash && paths[other].EqualNoCase(paths[i]))
                    break;
            }
            if (mSlots[slot] < 0)
                mSlots[slot] = i;
            mFirstPlace[i] = mSlots[slot];
        }
    }

    // The place of the first listed path naming the link's file, -1 for none; the link lies below the folder. The
    // two link sets share their link objects: a link is looked for once.
    int32_t FindLink(const CQZ_Link& link)
    {
        if (const int32_t* place = mPlaceOfLink.Find(&link))
            return *place;
        const int32_t place = Find(link.GetURL());
        mPlaceOfLink.Insert(&link, place);
        return place;
    }
    // The first place of the path's file, -1 for the page.
    int32_t GetFirstPlace(int32_t index) const { return mFirstPlace[index]; }

private:
    int32_t Find(const CQZ_URL& url) const
    {
        const uint32_t hash = HashOf(url);
        for (size_t slot = hash & (mSlots.size() - 1); mSlots[slot] >= 0; slot = (slot + 1) & (mSlots.size() - 1))
            if (mHashes[mSlots[slot]] == hash && Matches(mSlots[slot], url))
                return mSlots[slot];
        return -1;
    }
    uint32_t HashOf(const CQZ_URL& url) const
    {
        uint32_t hash = 0;
        VisitPathUnits(url, mDepth, [&hash](wchar_t unit) {
            hash = HashUnit(hash, unit);
            return true;
        });
        return hash;
    }
    bool Matches(int32_t index, const CQZ_URL& url) const
    {
        const wchar_t* path = mPaths[index].GetText();
        const auto same = [&path](wchar_t unit) { return *path && FoldUnit(*path++) == FoldUnit(unit); };
        return VisitPathUnits(url, mDepth, same) && *path == 0;
    }

    const CQZ_StringArray& mPaths;
    const int32_t mDepth;
    std::vector<int32_t> mFirstPlace;
    std::vector<uint32_t> mHashes;
    std::vector<int32_t> mSlots;
    TQZ_PointerMap<int32_t> mPlaceOfLink;
};

const wchar_t* CQZ_SavePlaces::GetFolderForKind(const CQZ_String& kind)
{
    for (const QZ_LinkFolderRow& row : kLinkFolders)
        if (!row.mKind || kind.EqualNoCase(row.mKind))
            return row.mFolder;
    return nullptr;
}

void CQZ_SavePlaces::Decide(const CQZ_URL& target, const CQZ_URL& oldURL, int32_t linkedFilesMode,
                            const CQZ_SaveContext& save, const CQZ_SaveContext& allLinks,
                            CQZ_SaveFolderListing& listing, CQZ_UIDelegate* delegate)
{
    const int32_t links = save.GetLinkCount();
    const CQZ_FileName* name = target.GetLastSegment();
    mDocument = target;
    mSaveIsIndex = name && name->GetBase().EqualNoCase(kIndexBaseName) &&
                   QZ_GetBoolSetting(kQZ_KeyNeverSaveIndexDotHTMLInWrapper);
    DecideSites(target, oldURL, links, listing, delegate);
    DecideIncremental(linkedFilesMode);
    if (mIncremental && !target.IsFTP() && listing.CountDocuments(mOldRoot) > 1) {
        mRecyclingAllowed = false;
        if (delegate)
            delegate->ShowFormattedStatus(L"The .book folder\n  '%s' \n  contains more than on html or css document \n"
                                          L"  -> recycling of obsolete files disabled.\n",
                                          mOldRoot.GetFilePath().GetText());
    }
    if (!mSaveIsIndex && !mIncremental && links > 0)
        DecideWrapper(target, oldURL);
    ListFilesToSave(target, save, allLinks, listing);
}

void CQZ_SavePlaces::DecideSites(const CQZ_URL& target, const CQZ_URL& oldURL, int32_t links,
                                 CQZ_SaveFolderListing& listing, CQZ_UIDelegate* delegate)
{
    mDestination = FolderOf(target);
    CQZ_URL database;
    bool searched = false;
    bool found = false;
    if (!target.IsFTP() && target.IsInsideSite()) {
        mDestination.SetToSiteRoot(target);
        mInSite = true;
    } else if (!target.IsFTP() && links > 0 && target.IsFile()) {
        searched = true;
        found = listing.FindSiteDatabase(target, database);
        if (found) {
            mDestination = FolderOf(database);
            mInSite = true;
            TraceIfVerbose(delegate, L"Found site database '%s'.\n", database);
        }
    }
    // A save in place would search the same folders again: the target's answer stands for the old URL.
    const bool sameFolder = searched && FolderOf(oldURL).IsSameLocation(FolderOf(target));
    mOldRoot = oldURL;
    if (!oldURL.IsFTP() && oldURL.IsInsideSite()) {
        mOldRoot.SetToSiteRoot(oldURL);
    } else if (!oldURL.IsFTP() && links > 0 && oldURL.IsFile() &&
               (sameFolder ? found : listing.FindSiteDatabase(oldURL, database))) {
        mOldRoot = FolderOf(database);
        TraceIfVerbose(delegate, L"Found current site database '%s'.\n", database);
    }
}

void CQZ_SavePlaces::DecideIncremental(int32_t linkedFilesMode)
{
    if (mInSite) {
        mIncremental = true;
        Note(L"NOTE: saving within site incrementally...\n");
        return;
    }
    if (mSaveIsIndex) {
        Note(L"NOTE: saving index.htm...\n");
        return;
    }
    if (mOldRoot.IsEmpty())
        return;
    mOldRoot = FolderOf(mOldRoot);
    mIncremental = mOldRoot.HasBookExtension(nullptr) && mOldRoot.IsSameLocation(mDestination) &&
                   linkedFilesMode != CQZ_SaveOptions::kFormatDeep;
    if (mIncremental)
        Note(L"NOTE: saving incrementally...\n");
}

void CQZ_SavePlaces::DecideWrapper(const CQZ_URL& target, const CQZ_URL& oldURL)
{
    Note(L"NOTE: forcing wrapper...\n");
    const CQZ_FileName* name = target.GetLastSegment();
    if (!name)
        return;
    mForcedWrapper = true;
    mDestination.EnsureBookExtension(name->GetBase());
    mDestination.SetTrailingSlash(true);
    mDocument = mDestination;
    mDocument.AppendSegmentCopy(*name);
    // The old file is never the page just written.
    mRecycleOld = QZ_GetBoolSetting(kQZ_KeyRecycleOldFileWhenWrapperIsCreated) && !oldURL.IsSameLocation(mDocument);
    if (mRecycleOld && (oldURL.IsDocumentTemplate() || !target.IsSameLocation(oldURL))) {
        Note(L"Cannot recycle old file since new file was different than the old file\n");
        mRecycleOld = false;
    }
}

void CQZ_SavePlaces::ListFilesToSave(const CQZ_URL& target, const CQZ_SaveContext& save,
                                     const CQZ_SaveContext& allLinks, CQZ_SaveFolderListing& listing)
{
    if (target.IsFTP() || !mIncremental || mInSite) {
        NameFilesToSave(save);
        return;
    }
    // A re-save into its own wrapper: what is there stays, what nothing links goes, the rest is written. Files and
    // links meet by their paths below the wrapper, as the listing gives them: no URL is made for a file that stays,
    // and no text for a link. The links mark the places they find in the listing.
    CQZ_StringArray files;
    listing.ListFiles(mDestination, files);
    ListedPaths listed(files, mDestination, mDocument);
    std::vector<bool> linked(files.GetSize(), false);
    CBelowTest below(mDestination);
    for (int32_t i = 0; i < allLinks.GetLinkCount(); ++i) {
        const CQZ_Link& link = *allLinks.GetLinkAt(i);
        const int32_t place = below.Holds(link.GetURL()) ? listed.FindLink(link) : -1;
        if (place >= 0)
            linked[place] = true;
    }
    for (int32_t i = 0; i < files.GetSize(); ++i)
        if (listed.GetFirstPlace(i) >= 0 && !linked[listed.GetFirstPlace(i)])
            mObsolete.Add(new CQZ_URL(URLBelow(mDestination, files[i])));
    NameFilesToSave(save, &listed);
}

// A link that points below the destination keeps its file, so a re-save names every file as the save before it
// did, and needs no copy when the file is present; the others take their own names in their kind's folder, a
// second source with a name taken getting "logo-2.gif", "logo-3.gif" and so on, in the order the links were
// collected. A name is taken by a link, whose file is compared only when another link wants the name: a re-save
// with nothing new compares none, and makes no path of a link.
void CQZ_SavePlaces::NameFilesToSave(const CQZ_SaveContext& save, ListedPaths* present)
{
    CBelowTest belowTest(mDestination);
    std::vector<bool> below(save.GetLinkCount());
    for (int32_t i = 0; i < save.GetLinkCount(); ++i)
        below[i] = belowTest.Holds(save.GetLinkAt(i)->GetURL());
    // The paths below the destination are taken, made into a map only when a link first needs a name.
    TQZ_StringMap<int32_t> taken(64);
    bool takenMade = false;
    const auto makeTaken = [&] {
        for (int32_t i = 0; i < save.GetLinkCount(); ++i) {
            if (below[i]) {
                taken.SetAt(RelativeKey(mDestination, save.GetLinkAt(i)->GetURL()), i);
                taken.GrowIfCrowded();
            }
        }
        takenMade = true;
    };
    for (int32_t i = 0; i < save.GetLinkCount(); ++i) {
        const CQZ_Link& link = *save.GetLinkAt(i);
        if (below[i] && present && present->FindLink(link) >= 0)
            continue;
        auto* file = new CQZ_SaveFile;
        file->mLink = i;
        file->mNewURL = link.GetURL();
        file->mNewURL.SetQuery(L"");
        file->mNewURL.SetFragment(L"");
        mFilesToSave.Add(file);
        if (below[i])
            continue;
        if (!takenMade)
            makeTaken();
        const CQZ_FileName* last = link.GetURL().IsFolder() ? nullptr : link.GetURL().GetLastSegment();
        const CQZ_String name = QZ_MakeSafeFileName(last ? last->GetText().GetText() : L"");
        const wchar_t* folder = GetFolderForKind(link.GetType());
        const CQZ_String source = FileKey(link.GetURL());
        CQZ_String chosen = name;
        for (int32_t number = 2;; ++number) {
            CQZ_String key(folder);
            key.AppendChar(L'/');
            key.Append(chosen);
            key.MakeLower();
            int32_t owner = -1;
            if (!taken.Lookup(key, owner) || FileKey(save.GetLinkAt(owner)->GetURL()) == source) {
                taken.SetAt(key, i);
                taken.GrowIfCrowded();
                break;
            }
            chosen = QZ_NumberFileName(name, number);
        }
        file->mNewURL = mDestination;
        file->mNewURL.AppendFolder(folder);
        file->mNewURL.AppendSegment(chosen);
        if (!IsBelow(mDestination, file->mNewURL)) { // a name that escaped its folder is never written
            delete file;
            mFilesToSave.RemoveAt(mFilesToSave.GetSize() - 1);
        }
    }
}

bool CQZ_LocalSaveFolderListing::FindSiteDatabase(const CQZ_URL& url, CQZ_URL& database)
{
    return CQZ_VApplication::FindSiteDatabase(FolderOf(url), database);
}

int32_t CQZ_LocalSaveFolderListing::CountDocuments(const CQZ_URL& folder)
{
    CQZ_StringArray names;
    CQZ_FolderListing::ListFiles(folder.GetFilePath(), names);
    int32_t documents = 0;
    for (int32_t i = 0; i < names.GetSize(); ++i) {
        const CQZ_URL file(CQZ_FolderListing::PathBelow(folder.GetFilePath(), names[i]), true);
        if (file.IsHTMLFile() || file.IsStyleSheet())
            ++documents;
    }
    return documents;
}

void CQZ_LocalSaveFolderListing::ListFiles(const CQZ_URL& folder, CQZ_StringArray& paths)
{
    CQZ_String error;
    CQZ_VApplication::TryCollectFilePaths(folder, paths, error);
}
