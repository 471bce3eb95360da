// CQZ_VApplication: the one application core object, and the registration of the configuration defaults.
//
// CQZ_VApplication::GetTime is milliseconds of the day and starts again at midnight; deadlines and intervals are
// moments of the monotonic clock (QZ_GetTickTime) instead.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_URLList.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

class CQZ_DocumentContext;
class CQZ_SettingsStore;
class CQZ_Stream;
class CQZ_UIDelegate;
class CQZ_VEditor;

// One registration of a configuration key with its default text.
struct QZ_ConfigurationDefault
{
    const wchar_t* mKey;
    const wchar_t* mValue;
};

// The registrations in order; a key registered twice keeps its later default.
const QZ_ConfigurationDefault* QZ_GetConfigurationDefaults(int32_t* count);

// Made on first use and kept until the process ends. Its construction registers the configuration
// defaults in the main settings store, loads the stored values over them and records the program path.
// Its own thread, "application", is attached to the user-interface thread that makes the object.
class CQZ_VApplication : public CQZ_VThreadOwner
{
public:
    // Null when memory cannot be had; the next call tries again.
    static CQZ_VApplication* GetApplication();
    ~CQZ_VApplication() override;

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return moUIDelegate; }

    // Milliseconds of the day in UTC: from 0 to 86399999, and again from 0 after midnight.
    static uint32_t GetTime();

    // Raised while the application renames or recycles files (the shell pumps messages meanwhile) and while an
    // editor asks whether to reload a changed file: idle work waits while it is above 0.
    int32_t GetBusyCount() const { return mBusyCount.load(); }
    // Raised around the yes/no and yes/no/cancel boxes of the UI delegates: the idle work's checks wait.
    int32_t GetModalCount() const { return mModalCount.load(); }

    // Sets every key of the defaults table to its default, in memory.
    static void RegisterDefaults(CQZ_SettingsStore& store);
    // Points the main store at section "Defaults", registers the defaults and loads the stored values.
    void LoadDefaults();
    // Writes the program file's full path as "Path" in section "Misc".
    void WriteProgramPath();

    // The folder that holds the program file.
    static CQZ_URL GetProgramFolder();
    // The program folder: the program file's path without its last two steps; "app:" URLs start here.
    static CQZ_URL GetApplicationFolder();
    // Rewrites each step of a local path as it is stored on disk (letter case, long name); false,
    // with the path unchanged, when a step does not exist. A UNC server and share stay as given.
    static bool NormalizeFilePath(CQZ_String& path);
    // Whether the local file of the URL exists; false for URLs that name no local file.
    static bool FileExists(const CQZ_URL& url);
    // The folder "Recent" of the user's profile, and the program's folder in the profile's
    // "Application Data", each made when missing.
    static CQZ_URL GetRecentFolder();
    static CQZ_URL GetUserApplicationDataFolder();
    // Tests point the two folders elsewhere; null puts the profile's back.
    static void SetUserFoldersForTests(const wchar_t* recent, const wchar_t* applicationData);
    // Makes every missing folder of a local path (after its drive or share); the system's
    // error text on failure.
    static bool MakeFolderPath(const CQZ_URL& url, CQZ_String& error);

    // Local file operations (QZ_VApplication_C_Files_CP_Win32.cpp). Those given a delegate report
    // their failures through it; the others give the system's error text.
    static bool CreateFolder(const CQZ_URL& url, CQZ_UIDelegate* delegate);
    // True when the file is absent or was deleted.
    static bool DeleteFileIfPresent(const CQZ_URL& url, CQZ_String& error);
    static bool IsFolder(const CQZ_URL& url);
    // Moves the file to the Recycle Bin, asking nothing and showing no progress.
    static bool RecycleFile(const CQZ_URL& url, CQZ_UIDelegate* delegate);
    static bool RenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_UIDelegate* delegate);
    static bool RenameFileQuietly(const CQZ_URL& from, const CQZ_URL& to, CQZ_String& error);
    // Writes the stream into a file made new: false with `nameTaken` when a file has the name
    // (nothing is done), or false with the reason ("the disk is full", or the system's text) when
    // the writing failed, the half-written file removed.
    static bool WriteNewFile(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error);
    // Flushes a written file to disk and puts it at the target: an existing target is replaced in
    // one step (kept as the backup when one is named), a new one is moved there. On failure the
    // old file is at the target and the new one where it was.
    static bool PutFileInPlace(const CQZ_URL& written, const CQZ_URL& target, const CQZ_URL* backup,
                               CQZ_String& error);
    // Lends the URL saver and the recent-file lists these operations (CQZ_LocalFileHost, src/Net);
    // made applications do it, and the program's entry points before any saving.
    static void InstallFileHost();
    // Writes the stream to the URL through a URL saver (connect, save, close): its result.
    static bool SaveStream(CQZ_Stream& stream, const CQZ_URL& url, CQZ_DocumentContext& context, bool keepBackup);

    // The open editor that shows a URL; null while the program has no editors.
    CQZ_VEditor* FindEditorByURL(const CQZ_URL& url);
    // The links followed in this session, by URL text; safe from any thread.
    void AddVisitedLink(const CQZ_URL& url);
    bool IsVisitedLink(const CQZ_URL& url);

    CQZ_VApplication(const CQZ_VApplication&) = delete;
    CQZ_VApplication& operator=(const CQZ_VApplication&) = delete;

private:
    CQZ_VApplication();

    static CQZ_String GetProgramFilePath();
    // The text of the calling thread's last system error.
    static CQZ_String GetLastErrorText();

    friend class CQZ_VApplicationCountGuard;

    CQZ_VThread mThread;
    CQZ_UIDelegate* moUIDelegate;
    std::atomic<int32_t> mBusyCount{0};
    std::atomic<int32_t> mModalCount{0};
    CQZ_URLList mVisitedLinks;
    CQZ_VThreadLock mVisitedLinksLock;
};

// Raises the application's busy or modal count for as long as it lives; nothing when there is no application.
class CQZ_VApplicationCountGuard
{
public:
    enum class ECount { kBusy, kModal };

    explicit CQZ_VApplicationCountGuard(ECount count);
    ~CQZ_VApplicationCountGuard();
    CQZ_VApplicationCountGuard(const CQZ_VApplicationCountGuard&) = delete;
    CQZ_VApplicationCountGuard& operator=(const CQZ_VApplicationCountGuard&) = delete;

private:
    std::atomic<int32_t>* moCount;
};
