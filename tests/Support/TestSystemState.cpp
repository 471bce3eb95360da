// Guards of environment variables, registry values, win.ini keys and the current folder for tests.
#include "TestSystemState.h"

// Each guard reads the old state before it changes anything and writes it back in its destructor,
// so guards of the same item must end in reverse order. Having been absent is kept apart from
// having been empty, because restoring the first means deleting the item. The prefix lock is
// separate: the other guards do not take it, so a test that needs it must hold it for as long as
// they live.
std::wstring CQZ_TestEnvironmentVariable::Read(const wchar_t* name)
{
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0)
        return std::wstring();
    std::wstring value(length, L'\0');
    value.resize(GetEnvironmentVariableW(name, &value[0], length));
    return value;
}

CQZ_TestEnvironmentVariable::CQZ_TestEnvironmentVariable(const wchar_t* name, const wchar_t* value)
    : mName(name), mOldValue(Read(name)), mWasSet(GetEnvironmentVariableW(name, nullptr, 0) != 0)
{
    SetEnvironmentVariableW(name, value);
}

CQZ_TestEnvironmentVariable::~CQZ_TestEnvironmentVariable()
{
    // A null value deletes the variable, which is how an unset one is restored.
    SetEnvironmentVariableW(mName.c_str(), mWasSet ? mOldValue.c_str() : nullptr);
}

CQZ_TestRegistryValue::CQZ_TestRegistryValue(HKEY root, const wchar_t* path, const wchar_t* name,
                                             const wchar_t* value)
    : mRoot(root), mPath(path), mName(name ? name : L"")
{
    // Finds the outermost key of the path that is missing, which this guard makes and removes.
    for (size_t end = 0; end != std::wstring::npos;) {
        // For A\B\C the steps are A, A\B and the whole path; the last search finds no backslash
        // and ends the loop.
        end = mPath.find(L'\\', end + 1);
        const std::wstring step = mPath.substr(0, end);
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, step.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            // This must be found before RegCreateKeyExW below, which makes all missing keys of the
            // path at once.
            mFirstMadeKey = step;
            break;
        }
        RegCloseKey(key);
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    // The first query asks only for the type and size, the second fetches the data. Both are kept
    // raw, so a value that is not a string is restored with its own type.
    if (RegQueryValueExW(key, mName.c_str(), nullptr, &mOldType, nullptr, &size) == ERROR_SUCCESS) {
        mOldData.resize(size);
        mHadValue = RegQueryValueExW(key, mName.c_str(), nullptr, &mOldType, mOldData.data(), &size) == ERROR_SUCCESS;
    }
    if (value)
        RegSetValueExW(key, mName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    else
        RegDeleteValueW(key, mName.c_str());
    RegCloseKey(key);
}

CQZ_TestRegistryValue::~CQZ_TestRegistryValue()
{
    // If the guard made a key, the value did not exist before, so removing the outermost made key
    // restores everything; with only A there before, A\B goes together with C.
    if (!mFirstMadeKey.empty()) {
        RegDeleteTreeW(mRoot, mFirstMadeKey.c_str());
        RegDeleteKeyW(mRoot, mFirstMadeKey.c_str());
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(mRoot, mPath.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    if (mHadValue)
        RegSetValueExW(key, mName.c_str(), 0, mOldType, mOldData.data(), static_cast<DWORD>(mOldData.size()));
    else
        RegDeleteValueW(key, mName.c_str());
    RegCloseKey(key);
}

namespace {

// A default no key could hold tells an absent key from an empty one.
constexpr const wchar_t* kAbsent = L"\x01absent\x01";

} // namespace

CQZ_TestProfileString::CQZ_TestProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* value)
    : mSection(section), mKey(key)
{
    wchar_t old[MAX_PATH * 2] = {};
    GetProfileStringW(section, key, kAbsent, old, MAX_PATH * 2);
    // GetProfileStringW returns the default when the key is missing, so getting the marker back
    // means there was no value.
    mHadValue = std::wstring(old) != kAbsent;
    mOldValue = old;
    WriteProfileStringW(section, key, value);
}

CQZ_TestProfileString::~CQZ_TestProfileString()
{
    // A null string makes WriteProfileStringW delete the key.
    WriteProfileStringW(mSection.c_str(), mKey.c_str(), mHadValue ? mOldValue.c_str() : nullptr);
}

CQZ_TestCurrentFolder::CQZ_TestCurrentFolder(const std::wstring& folder)
{
    wchar_t old[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, old);
    mOldFolder = old;
    SetCurrentDirectoryW(folder.c_str());
}

CQZ_TestCurrentFolder::~CQZ_TestCurrentFolder()
{
    SetCurrentDirectoryW(mOldFolder.c_str());
}

// The mutex is named, so test programs of one session share it and wait here for each other. It is
// created unowned; the wait is what takes it.
CQZ_TestPrefixLock::CQZ_TestPrefixLock() : mMutex(CreateMutexW(nullptr, FALSE, L"Local\\TesselTestPrefixState"))
{
    // An abandoned mutex (a test program that died holding it) is ours all the same.
    if (mMutex != nullptr)
        WaitForSingleObject(mMutex, INFINITE);
}

CQZ_TestPrefixLock::~CQZ_TestPrefixLock()
{
    if (mMutex != nullptr) {
        // A mutex can be released only by the thread that owns it, so the guard must end on the
        // thread that made it.
        ReleaseMutex(mMutex);
        CloseHandle(mMutex);
    }
}
