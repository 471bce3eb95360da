// Tests of modules loaded on their first call: what loads when, from where, and that the program's
// start loads none of them.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "QP_DeferredModule.h"

namespace {

// The modules named in this program's import table, which the loader maps before the program starts.
std::vector<std::string> ImportedModules()
{
    auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    if (imports.VirtualAddress == 0)
        return names;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        std::string name(reinterpret_cast<const char*>(base + entry->Name));
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        names.push_back(name);
    }
    return names;
}

} // namespace

TEST(DeferredModule, LoadsItsModuleFromTheSystemFolderAtTheFirstFunctionFound)
{
    CQP_DeferredModule dialogs(L"comdlg32.dll");
    EXPECT_FALSE(dialogs.IsLoaded());
    const auto chooseColor = QP_DEFERRED_FUNCTION(dialogs, ChooseColorW);
    ASSERT_TRUE(dialogs.IsLoaded());
    HMODULE loaded = GetModuleHandleW(L"comdlg32.dll");
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(loaded, "ChooseColorW")), reinterpret_cast<void*>(chooseColor));

    // A missing entry answers null and leaves the module as it is.
    EXPECT_EQ(nullptr, dialogs.Find<void (*)()>("NoSuchEntryInTheModule"));
    EXPECT_TRUE(dialogs.IsLoaded());
}

TEST(DeferredModule, AModuleOutsideTheSystemFolderIsNeverLoaded)
{
    // The test program itself lies beside the program, where a plain load would find it first.
    wchar_t path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    const std::wstring programName(slash ? slash + 1 : path);
    struct Case
    {
        const char* name;
        std::wstring module;
    };
    const Case cases[] = {{"missing everywhere", L"tessel-no-such-module.dll"}, {"beside the program", programName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQP_DeferredModule module(c.module.c_str());
        EXPECT_EQ(nullptr, module.Find<void (*)()>("main"));
        EXPECT_FALSE(module.IsLoaded());
    }
}

TEST(DeferredModule, TheProgramStartsWithoutTheChoosersTheKeyStoreTheShellOrTheSockets)
{
    const std::vector<std::string> imported = ImportedModules();
    ASSERT_FALSE(imported.empty());
    for (const char* deferred : {"comdlg32.dll", "bcrypt.dll", "crypt32.dll", "comctl32.dll", "shell32.dll", "ws2_32.dll"}) {
        SCOPED_TRACE(deferred);
        for (const std::string& name : imported)
            EXPECT_NE(deferred, name);
    }
}
