// Tests of the chunked array: records keep their place and values across chunks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QZ_ChunkedArray.h"

// Appends up to each size keep every record where it was appended (a holder keeps its address) and
// read back by index as appended; a clear empties it and it fills again. The sizes sit on the edges of
// the first chunk, of the doubling ones, of the first full one and of a later full one.
TEST(ChunkedArray, RecordsStayWhereTheyWereAppendedAcrossChunks)
{
    struct SRecord
    {
        int32_t mValue = 0;
        int32_t mSquare = 0;
    };
    using Array = TQZ_ChunkedArray<SRecord>;
    constexpr int32_t kFirst = Array::kFirstCount;
    constexpr int32_t kFull = Array::kChunkCount;
    const int32_t sizes[] = {0,         1,         kFirst - 1, kFirst,   kFirst + 1,   kFirst * 2 + 1, kFull / 2 + 1,
                             kFull - 1, kFull,     kFull + 1,  kFull * 2, kFull * 3 + 5};
    for (const int32_t size : sizes) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        Array array;
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<const SRecord*> places;
            for (int32_t i = 0; i < size; ++i) {
                places.push_back(&array.Append({i, i * i}));
                ASSERT_EQ(i + 1, array.GetSize());
                ASSERT_EQ(places.back(), &array.GetLast());
            }
            for (int32_t i = 0; i < size; ++i) {
                ASSERT_EQ(places[static_cast<size_t>(i)], &array[i]) << "record " << i << " moved";
                ASSERT_EQ(i, array.GetAt(i).mValue);
                ASSERT_EQ(i * i, array[i].mSquare);
            }
            array.Clear();
            EXPECT_EQ(0, array.GetSize());
        }
    }
}
