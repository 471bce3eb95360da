// CQZ_TestSaveFixture: an editor of the test's thread on pages in a temporary folder, for the tests of saving.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_DPanelTestAnswer.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SaveOptions.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_URLSaver.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VThread.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

inline std::wstring QZ_TestText(const CQZ_String& text)
{
    return text.GetText() ? text.GetText() : L"";
}

inline bool QZ_TestContains(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

inline bool QZ_TestContains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The lines joined with " / ".
inline std::wstring QZ_TestJoined(const std::vector<std::wstring>& lines)
{
    std::wstring joined;
    for (const std::wstring& line : lines)
        joined += (joined.empty() ? L"" : L" / ") + line;
    return joined;
}

inline bool QZ_TestExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A write that fails as a full disk does; a name in use is reported taken, as the system's writer does.
inline bool QZ_TestFailingWriter(CQZ_Stream&, const CQZ_URL& file, bool& nameTaken, CQZ_String& error)
{
    nameTaken = QZ_TestExists(file.GetFilePath().GetText());
    error = nameTaken ? L"" : L"the disk is full";
    return false;
}

// Every chooser and dialog cancels, but the Login dialog takes the login it was offered (anonymous or saved), as a
// user confirming it would.
class CQZ_TestCancellingAnswer : public CQZ_DPanelTestAnswer
{
public:
    int32_t Answer(CQZ_DPanel_S_Login&) override { return 1; }
};

// Public, so that tables of steps can reach it. Every chooser and dialog answers as CQZ_TestCancellingAnswer unless
// a test installs an answer of its own; the main settings are the defaults, without backups, with the undo chain emptied by a save and
// no title made on save.
class CQZ_TestSaveFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        CQZ_VApplication::RegisterDefaults(QZ_GetSettingsStore());
        CQZ_VApplication::InstallFileHost();
        QZ_GetSettingsStore().SetValue(kQZ_KeyKeepBackupFiles, L"FALSE");
        QZ_GetSettingsStore().SetValue(kQZ_KeyEmptyUndoInfoAfterSave, L"TRUE");
        QZ_GetSettingsStore().SetValue(kQZ_KeyAutoGenerateTitleWhenSaving, L"FALSE");
        mEditor.CreateDocument();
        CQZ_DPanelTestAnswer::Install(&mCancel);
    }
    void TearDown() override
    {
        CQZ_DPanelTestAnswer::Install(nullptr);
        CQZ_URLSaver::SetTemporaryWriterForTests(nullptr);
    }

    std::wstring Path(const std::wstring& relative) const { return mTemp.PathOf((mRoot + relative).c_str()); }
    // Writes the file, making the folders it needs.
    std::wstring Write(const std::wstring& relative, const std::string& content)
    {
        const std::wstring path = Path(relative);
        for (size_t slash = mTemp.GetPath().size() + 1; (slash = path.find(L'\\', slash)) != std::wstring::npos; ++slash)
            CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
        QZ_WriteWholeFile(path, content);
        return path;
    }
    static CQZ_URL FileURL(const std::wstring& path) { return CQZ_URL(path.c_str(), true); }

    // Opens the page as the opening commands do, pumping the editor's thread as the idle work would until it is
    // installed and every worker has ended.
    void Open(const std::wstring& path)
    {
        const CQZ_HTMLDocument* old = mEditor.GetDocument();
        mEditor.FetchAndOpen(CQZ_Bookmark(FileURL(path)));
        ASSERT_TRUE(RunUntilInstalled(old)) << "the page did not open";
        mDelegate.TakeLog();
    }

    // Pumps the editor's thread as the idle work would until a document other than `old` is installed and every
    // worker has ended; false after twenty seconds.
    bool RunUntilInstalled(const CQZ_HTMLDocument* old)
    {
        for (int i = 0; i < 4000; ++i) {
            mEditor.GetThread().PumpEvent();
            if (mEditor.GetDocument() != old && !mEditor.GetThread().HasChildThreads() &&
                mEditor.GetThread().GetEventCount() == 0)
                return true;
            Sleep(5);
        }
        return false;
    }

    bool SaveAt(const std::wstring& path, int32_t operation = CQZ_SaveOptions::kOperationSaveInPlace,
                int32_t format = CQZ_SaveOptions::kFormatHTML)
    {
        return mEditor.SaveHTMLDocument(CQZ_VEditor_S_Document::MakeSaveOptions(FileURL(path), operation, format));
    }

    CQZ_TestMainSettings mKept;
    CQZ_TestTempFolder mTemp;
    std::wstring mRoot; // the folder below the temporary one that the paths start in
    CQZ_TestCancellingAnswer mCancel;
    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor{&mDelegate};
};
