// The inputs of a fuzzing run: its corpus, read from a folder, and each input made from it by number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class EQZ_FuzzMode
{
    kPages,
    kPictures,
};

// The picture readers, told from a file name's extension as a server's content type tells them.
enum class EQZ_FuzzPictureKind
{
    kNone,
    kBMP,
    kGIF,
    kJPEG,
    kPNG,
};

EQZ_FuzzPictureKind QZ_FuzzPictureKindOf(const std::wstring& name);
const wchar_t* QZ_FuzzExtensionOf(EQZ_FuzzPictureKind kind);

// The corpus files of a mode in a folder (pages: *.html and *.htm; pictures: *.png, *.jpg, *.gif
// and *.bmp), in name order, with their bytes.
class CQZ_FuzzCorpus
{
public:
    bool Read(EQZ_FuzzMode mode, const std::wstring& folder);

    const std::vector<std::string>& GetFiles() const { return mFiles; }
    EQZ_FuzzPictureKind GetKind(size_t index) const { return mKinds[index]; }

    // Input `index` of the run with this seed, and the kind of its source.
    std::string MakeInput(EQZ_FuzzMode mode, uint64_t seed, int64_t index, EQZ_FuzzPictureKind& kind) const;

private:
    std::vector<std::string> mFiles;
    std::vector<EQZ_FuzzPictureKind> mKinds;
};
