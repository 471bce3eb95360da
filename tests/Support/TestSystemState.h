// Guards that change a piece of the process's or the Wine prefix's state for one test and put it back.
#pragma once

#include <string>
#include <vector>

#include "QP_Windows.h"

// Holds the Wine prefix's shared state (registry keys and win.ini sections that tests of several programs
// change) for one test: the shards of the test programs run in parallel processes over one prefix. Declare
// it before the guards that change that state, so it is taken before them and let go after them.
class CQZ_TestPrefixLock
{
public:
    CQZ_TestPrefixLock();
    ~CQZ_TestPrefixLock();
    CQZ_TestPrefixLock(const CQZ_TestPrefixLock&) = delete;
    CQZ_TestPrefixLock& operator=(const CQZ_TestPrefixLock&) = delete;

private:
    HANDLE mMutex;
};

// Sets an environment variable (null removes it) and restores the old value.
class CQZ_TestEnvironmentVariable
{
public:
    CQZ_TestEnvironmentVariable(const wchar_t* name, const wchar_t* value);
    ~CQZ_TestEnvironmentVariable();
    CQZ_TestEnvironmentVariable(const CQZ_TestEnvironmentVariable&) = delete;
    CQZ_TestEnvironmentVariable& operator=(const CQZ_TestEnvironmentVariable&) = delete;

    static std::wstring Read(const wchar_t* name);

private:
    std::wstring mName;
    std::wstring mOldValue;
    bool mWasSet;
};

// Sets a REG_SZ value (null removes it), making the keys on its path that are missing; at the end puts the
// old value back, or removes the value and the keys it made.
class CQZ_TestRegistryValue
{
public:
    CQZ_TestRegistryValue(HKEY root, const wchar_t* path, const wchar_t* name, const wchar_t* value);
    ~CQZ_TestRegistryValue();
    CQZ_TestRegistryValue(const CQZ_TestRegistryValue&) = delete;
    CQZ_TestRegistryValue& operator=(const CQZ_TestRegistryValue&) = delete;

private:
    HKEY mRoot;
    std::wstring mPath;
    std::wstring mName;
    std::vector<BYTE> mOldData;
    DWORD mOldType = 0;
    bool mHadValue = false;
    std::wstring mFirstMadeKey; // the outermost key this guard made, empty when none
};

// Sets a key of a win.ini section (null removes it) and restores it.
class CQZ_TestProfileString
{
public:
    CQZ_TestProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* value);
    ~CQZ_TestProfileString();
    CQZ_TestProfileString(const CQZ_TestProfileString&) = delete;
    CQZ_TestProfileString& operator=(const CQZ_TestProfileString&) = delete;

private:
    std::wstring mSection;
    std::wstring mKey;
    std::wstring mOldValue;
    bool mHadValue;
};

// Makes another folder current and goes back.
class CQZ_TestCurrentFolder
{
public:
    explicit CQZ_TestCurrentFolder(const std::wstring& folder);
    ~CQZ_TestCurrentFolder();
    CQZ_TestCurrentFolder(const CQZ_TestCurrentFolder&) = delete;
    CQZ_TestCurrentFolder& operator=(const CQZ_TestCurrentFolder&) = delete;

private:
    std::wstring mOldFolder;
};
