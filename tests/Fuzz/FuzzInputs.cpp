// The fuzzing corpus: files of a folder read in name order, and the inputs made from them.
#include "FuzzInputs.h"

#include <algorithm>
#include <cwctype>

#include "FuzzMutator.h"
#include "QP_Windows.h"
#include "TestPagePath.h"

namespace {

// Sorts file names into pages and picture kinds by extension, loads the matching files of a
// folder, and derives numbered inputs from them through a mutator. Read fills two parallel
// vectors, bytes and kinds, and MakeInput uses one source index for both, so they must stay in
// step.
std::wstring LowerExtension(const std::wstring& name)
{
    // Only the text after the last dot counts: "a.b.HTM" gives "htm", and a name without a dot
    // gives an empty extension.
    const size_t dot = name.rfind(L'.');
    std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    return extension;
}

bool IsPageName(const std::wstring& name)
{
    const std::wstring extension = LowerExtension(name);
    return extension == L"html" || extension == L"htm";
}

} // namespace

EQZ_FuzzPictureKind QZ_FuzzPictureKindOf(const std::wstring& name)
{
    const std::wstring extension = LowerExtension(name);
    if (extension == L"bmp")
        return EQZ_FuzzPictureKind::kBMP;
    if (extension == L"gif")
        return EQZ_FuzzPictureKind::kGIF;
    if (extension == L"jpg" || extension == L"jpeg")
        return EQZ_FuzzPictureKind::kJPEG;
    if (extension == L"png")
        return EQZ_FuzzPictureKind::kPNG;
    return EQZ_FuzzPictureKind::kNone;
}

const wchar_t* QZ_FuzzExtensionOf(EQZ_FuzzPictureKind kind)
{
    switch (kind) {
    case EQZ_FuzzPictureKind::kBMP: return L"bmp";
    case EQZ_FuzzPictureKind::kGIF: return L"gif";
    case EQZ_FuzzPictureKind::kJPEG: return L"jpg";
    case EQZ_FuzzPictureKind::kPNG: return L"png";
    // Pages have kind kNone, so they get their extension here.
    default: return L"html";
    }
}

bool CQZ_FuzzCorpus::Read(EQZ_FuzzMode mode, const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        // In a do-while loop, continue still evaluates the condition, so the search moves on past
        // a directory.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::wstring name = found.cFileName;
        if (mode == EQZ_FuzzMode::kPages ? IsPageName(name) : QZ_FuzzPictureKindOf(name) != EQZ_FuzzPictureKind::kNone)
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The search promises no order. Sorting fixes each file's index, so a seed and input number do
    // not depend on the file system's listing.
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names) {
        mFiles.push_back(QZ_ReadFileBytes(folder + L"\\" + name));
        mKinds.push_back(QZ_FuzzPictureKindOf(name));
    }
    return !mFiles.empty();
}

std::string CQZ_FuzzCorpus::MakeInput(EQZ_FuzzMode mode, uint64_t seed, int64_t index, EQZ_FuzzPictureKind& kind) const
{
    CQZ_FuzzMutator mutator(seed, index);
    std::string input = mode == EQZ_FuzzMode::kPages ? mutator.MutatePage(mFiles) : mutator.MutatePicture(mFiles);
    // The mutator reports which file it used, so this follows the mutation. An empty corpus has no
    // kind to index and yields kNone.
    kind = mKinds.empty() ? EQZ_FuzzPictureKind::kNone : mKinds[mutator.GetSource()];
    return input;
}
