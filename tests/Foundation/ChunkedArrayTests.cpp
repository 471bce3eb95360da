// Tests of the chunked array: records keep their place and values across chunks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QZ_ChunkedArray.h"

// Appends across several chunks keep every record where it was appended (a holder keeps its address)
// and read back by index as appended; a clear empties it and it fills again.
TEST(ChunkedArray, RecordsStayWhereTheyWereAppendedAcrossChunks)
{
    struct SRecord
    {
        int32_t mValue = 0;
        int32_t mSquare = 0;
    };
    constexpr int32_t kCount = TQZ_ChunkedArray<SRecord>::kChunkCount * 3 + 5;
    TQZ_ChunkedArray<SRecord> array;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<const SRecord*> places;
        for (int32_t i = 0; i < kCount; ++i) {
            places.push_back(&array.Append({i, i * i}));
            ASSERT_EQ(i + 1, array.GetSize());
            ASSERT_EQ(places.back(), &array.GetLast());
        }
        for (int32_t i = 0; i < kCount; ++i) {
            ASSERT_EQ(places[static_cast<size_t>(i)], &array[i]) << "record " << i << " moved";
            ASSERT_EQ(i, array[i].mValue);
            ASSERT_EQ(i * i, array[i].mSquare);
        }
        array.Clear();
        EXPECT_EQ(0, array.GetSize());
    }
}
