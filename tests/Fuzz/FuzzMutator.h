// CQZ_FuzzMutator: the damage the fuzzing harness does to pages and pictures, repeatable from a seed and an input's number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Each input is made from the corpus by a generator seeded with the run's seed and the input's
// number alone, so any input of a run can be made again from those two (for a finding, or to go on
// after a worker ended).
class CQZ_FuzzMutator
{
public:
    CQZ_FuzzMutator(uint64_t seed, int64_t index);

    // A page: one of the corpus pages with one to four edits of the kinds the harness knows.
    std::string MutatePage(const std::vector<std::string>& corpus);
    // A picture: one of the corpus pictures with edits that know its format (sizes, counts, frames,
    // scans, palettes) as well as blind ones; a PNG's chunk checksums are made true again.
    std::string MutatePicture(const std::vector<std::string>& corpus);
    // Which corpus file the last input came from.
    size_t GetSource() const { return mSource; }

    uint32_t Next(uint32_t bound);

private:
    bool Chance(uint32_t percent) { return Next(100) < percent; }
    size_t At(const std::string& bytes) { return bytes.empty() ? 0 : Next(static_cast<uint32_t>(bytes.size() + 1)); }

    // Pages
    void FlipBytes(std::string& page);
    void Truncate(std::string& page);
    void Splice(std::string& page, const std::vector<std::string>& corpus);
    void InsertTag(std::string& page);
    void InsertAttribute(std::string& page);
    void NestDeeply(std::string& page);
    void HugeNumbers(std::string& page);
    void RepeatPiece(std::string& page);
    std::string RandomTag();
    std::string RandomAttribute();
    std::string RandomNumber();

    // Pictures
    void BlindEdit(std::string& picture);
    void EditPNG(std::string& picture);
    void EditGIF(std::string& picture);
    void EditJPEG(std::string& picture);
    void EditBMP(std::string& picture);

    uint64_t mState;
    size_t mSource = 0;
};

// A PNG whose chunk checksums were broken by edits gets true ones, so the damage reaches the decoder.
void QZ_FuzzFixPNGChecksums(std::string& picture);
