// CQZ_VEvent_S_SaveHTMLDocument: the "save-html-document" event, which writes the edited document with its linked files.
//
// The event decides first where everything goes (CQZ_SavePlaces, QZ_VEvent_S_SaveHTMLDocument_C_Places.cpp: beside
// the page, inside a ".book" wrapper or inside a site, and which files a re-save writes or recycles), then makes the
// wrapper (_C_Wrapper), copies the linked files (_C_LinkedFiles), writes the page and lets the editor adopt it. It
// answers through its result whether the page was written: a failure or a cancel anywhere leaves the editor's URL,
// modified mark and undo chain, the content cache and the old file as they were. Old files are recycled only after the
// new page was written.
#pragma once

#include <cstdint>

#include "QZ_EventKind.h"
#include "QZ_ObjectArray.h"
#include "QZ_PointerMap.h"
#include "QZ_SaveOptions.h"
#include "QZ_StringMap.h"
#include "QZ_URL.h"
#include "QZ_URLSaver.h"

class CQZ_Link;
class CQZ_SaveContext;
class CQZ_Stream;
class CQZ_StringArray;
class CQZ_UIDelegate;

// The folders a save looks at, read through one interface so that the places are a function of URLs and listings.
class CQZ_SaveFolderListing
{
public:
    virtual ~CQZ_SaveFolderListing() = default;
    // The nearest site database from the folder of the URL upwards.
    virtual bool FindSiteDatabase(const CQZ_URL& url, CQZ_URL& database) = 0;
    // How many HTML documents and style sheets lie directly in the folder.
    virtual int32_t CountDocuments(const CQZ_URL& folder) = 0;
    // Every file below the folder, at any depth, by its path from there with "/" between names ("Images/logo.gif").
    virtual void ListFiles(const CQZ_URL& folder, CQZ_StringArray& paths) = 0;
};

// The local file system's answers, through the folder listing that reads a folder again only once it changed.
class CQZ_LocalSaveFolderListing : public CQZ_SaveFolderListing
{
public:
    bool FindSiteDatabase(const CQZ_URL& url, CQZ_URL& database) override;
    int32_t CountDocuments(const CQZ_URL& folder) override;
    void ListFiles(const CQZ_URL& folder, CQZ_StringArray& paths) override;
};

// One linked file to copy: the link (an index into the save context's links) and the file it becomes.
class CQZ_SaveFile : public CQZ_Object
{
public:
    int32_t mLink = -1;
    CQZ_URL mNewURL;
};

// What a save decided before it writes anything.
class CQZ_SavePlaces
{
public:
    // The folders below the destination that linked files go into, by the link's kind.
    static const wchar_t* GetFolderForKind(const CQZ_String& kind);
    // Decides every field from the target, the editor's old URL (empty for none), the linked-files mode, the links
    // the save copies and every link of the document, reading folders through the listing; texts go to the
    // delegate (may be null).
    void Decide(const CQZ_URL& target, const CQZ_URL& oldURL, int32_t linkedFilesMode, const CQZ_SaveContext& save,
                const CQZ_SaveContext& allLinks, CQZ_SaveFolderListing& listing, CQZ_UIDelegate* delegate);

    CQZ_URL mDestination; // the folder the linked files go below
    CQZ_URL mDocument;    // where the page is written
    CQZ_URL mOldRoot;
    bool mInSite = false;
    bool mSaveIsIndex = false;
    bool mIncremental = false;
    bool mForcedWrapper = false;
    bool mRecyclingAllowed = true;
    bool mRecycleOld = false;
    TQZ_ObjectArray<CQZ_SaveFile> mFilesToSave{true};
    TQZ_ObjectArray<CQZ_URL> mObsolete{true};

private:
    void DecideSites(const CQZ_URL& target, const CQZ_URL& oldURL, int32_t links, CQZ_SaveFolderListing& listing,
                     CQZ_UIDelegate* delegate);
    void DecideIncremental(int32_t linkedFilesMode);
    void DecideWrapper(const CQZ_URL& target, const CQZ_URL& oldURL);
    // The files listed below the destination, found by a link's names below it (defined with the places).
    class ListedPaths;
    void ListFilesToSave(const CQZ_URL& target, const CQZ_SaveContext& save, const CQZ_SaveContext& allLinks,
                         CQZ_SaveFolderListing& listing);
    // The links' new files; with the listed files, those whose file below the destination is there already are left
    // out.
    void NameFilesToSave(const CQZ_SaveContext& save, ListedPaths* present = nullptr);
};

class CQZ_VEvent_S_SaveHTMLDocument : public TQZ_EventKind<CQZ_VEvent_S_SaveHTMLDocument, kQZ_EventSaveHTMLDocument>
{
public:
    explicit CQZ_VEvent_S_SaveHTMLDocument(const CQZ_SaveOptions& options = CQZ_SaveOptions());
    // The options copied, a saver of its own.
    CQZ_VEvent_S_SaveHTMLDocument(const CQZ_VEvent_S_SaveHTMLDocument& other);

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_SaveOptions& GetOptions() const { return moOptions; }
    // True once the page was written.
    bool HasSaved() const { return GetResult(); }

    // Makes the listing a save reads folders through; null restores the local file system's (tests).
    static void SetListingForTests(CQZ_SaveFolderListing* listing);

private:
    // The steps after the places are decided; false ends the save unsaved.
    bool PrepareDestination(CQZ_DocumentContext& context, const CQZ_SavePlaces& places);
    bool SaveLinkedFiles(CQZ_DocumentContext& context, CQZ_SavePlaces& places, CQZ_SaveContext& save);
    bool WritePage(CQZ_DocumentContext& context, const CQZ_SavePlaces& places, CQZ_SaveContext& save,
                   CQZ_Stream*& written);
    void FinishSave(CQZ_DocumentContext& context, const CQZ_SavePlaces& places, CQZ_SaveContext& save,
                    CQZ_Stream& written);

    // The wrapper (QZ_VEvent_S_SaveHTMLDocument_C_Wrapper.cpp).
    bool CreateWrapper(CQZ_DocumentContext& context, const CQZ_URL& wrapper);
    bool BackUpWrapper(CQZ_DocumentContext& context, const CQZ_URL& wrapper);
    void RecycleObsolete(CQZ_DocumentContext& context, const CQZ_URL& file);
    // Where a file linked below a wrapper that was renamed to its backup name is now.
    CQZ_URL FindMovedFile(const CQZ_URL& url) const;

    // One linked file (QZ_VEvent_S_SaveHTMLDocument_C_LinkedFiles.cpp).
    bool SaveLinkedFile(CQZ_DocumentContext& context, const CQZ_SavePlaces& places, const CQZ_Link& link,
                        const CQZ_URL& newURL, CQZ_SaveContext& save);
    CQZ_Stream* FindLinkedStream(CQZ_DocumentContext& context, const CQZ_Link& link);
    bool CacheSavedFile(CQZ_DocumentContext& context, const CQZ_Link& link, const CQZ_URL& newURL,
                        CQZ_Stream& stream);

    CQZ_SaveOptions moOptions;
    CQZ_URLSaver moSaver;
    CQZ_URL mRenamedWrapper; // a wrapper given its backup name by this save, and that name
    CQZ_URL mBackupWrapper;
};
