// Damaged pictures through the four readers: thousands of seeded mutations of every picture fixture, and
// every cut of the small ones, each read to an answer without a crash or a hang.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_VImage.h"
#include "TestMutator.h"
#include "TestPictures.h"

namespace {

// Runs the picture readers over damaged copies of the fixtures and accepts either a refusal or a
// picture that is not empty. One test mutates each file with a seeded generator, repairing PNG
// checksums afterwards; the other tries each shorter length of the small files. Both stop at the
// first failure, whose trace names the fixture and the mutation or length.
constexpr int32_t kMutationsPerFixture = 300;
constexpr size_t kLongestCutFixture = 2048;

// Every picture file of tests/data, tests/data/Standins and tests/data/Images.
std::vector<std::wstring> PictureFixtures()
{
    std::vector<std::wstring> names;
    for (const wchar_t* folder : {L"", L"Standins/", L"Images/"}) {
        for (const wchar_t* pattern : {L"*.bmp", L"*.gif", L"*.jpg", L"*.png"}) {
            WIN32_FIND_DATAW found;
            HANDLE search = FindFirstFileW(QZ_TestDataPath((std::wstring(folder) + pattern).c_str()).c_str(), &found);
            // A folder without files of this kind is normal, and there is then no handle to close.
            if (search == INVALID_HANDLE_VALUE)
                continue;
            do
                names.push_back(std::wstring(folder) + found.cFileName);
            while (FindNextFileW(search, &found));
            FindClose(search);
        }
    }
    return names;
}

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    // The casts come before the shifts, since a byte of 0x80 or more shifted by 24 would overflow
    // an int. The caller makes sure that four bytes are there.
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
}

// A damaged PNG would mostly stop at its first checksum; true checksums let the damage reach the decoder.
void FixChunkChecksums(std::vector<uint8_t>& bytes)
{
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum over type and
    // data. An IHDR of 13 bytes at 8 has its checksum at 29, and the next chunk starts at 33.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = BigEndian32(bytes, at);
        // The loop condition keeps this subtraction from going below zero. A damaged length that
        // runs past the end stops the repair, and the rest stays as it is.
        if (length > bytes.size() - at - 12)
            return;
        const uint32_t checksum = static_cast<uint32_t>(crc32(0, &bytes[at + 4], length + 4));
        for (int32_t i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<uint8_t>(checksum >> (24 - 8 * i));
        at += 12 + length;
    }
}

// A read either fails or leaves a picture.
void ExpectReadOrRefused(EQZ_TestPictureKind kind, const std::vector<uint8_t>& bytes)
{
    CQZ_VImage image;
    if (QZ_TestDecode(kind, std::string(bytes.begin(), bytes.end()), image)) {
        EXPECT_FALSE(image.GetPicture().IsEmpty());
    }
}

} // namespace

TEST(PictureRobustness, MutatedPicturesAreReadOrRefused)
{
    const std::vector<std::wstring> fixtures = PictureFixtures();
    // Without this a wrong data path would give an empty list, and the test would pass having read
    // nothing.
    ASSERT_GT(fixtures.size(), 30u);
    uint32_t seed = 0;
    for (const std::wstring& name : fixtures) {
        const std::string original = QZ_TestPictureBytes(name.c_str());
        const std::vector<uint8_t> bytes(original.begin(), original.end());
        const EQZ_TestPictureKind kind = QZ_TestPictureKindOf(name);
        // The seed is the fixture's place in the list, starting at 1, so adding or removing a file
        // changes the mutations of those after it.
        CQZ_TestMutator mutator(++seed);
        for (int32_t i = 0; i < kMutationsPerFixture; ++i) {
            SCOPED_TRACE(testing::Message() << QZ_TestNarrow(name.c_str()) << " mutation " << i);
            std::vector<uint8_t> mutated = mutator.Mutate(bytes, "\xFF,;!\xF9\xD8\xD9\xDA\xC0\x01\x02");
            if (kind == EQZ_TestPictureKind::kPNG)
                FixChunkChecksums(mutated);
            ExpectReadOrRefused(kind, mutated);
            if (HasFailure())
                return;
        }
    }
}

TEST(PictureRobustness, EveryCutOfASmallPictureIsReadOrRefused)
{
    for (const std::wstring& name : PictureFixtures()) {
        const std::string original = QZ_TestPictureBytes(name.c_str());
        // The work grows with the square of the size: 2048 bytes already mean 2048 reads and about
        // 2 MB of input.
        if (original.size() > kLongestCutFixture)
            continue;
        // Starts with an empty file and stops one byte short of the whole one.
        for (size_t length = 0; length < original.size(); ++length) {
            SCOPED_TRACE(testing::Message() << QZ_TestNarrow(name.c_str()) << " cut to " << length);
            ExpectReadOrRefused(QZ_TestPictureKindOf(name), std::vector<uint8_t>(original.begin(), original.begin() + length));
            if (HasFailure())
                return;
        }
    }
}
