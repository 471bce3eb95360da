// Tests of the pool array: records that own memory survive the moves of growth and trimming, and each is deleted once.
#include <gtest/gtest.h>

#include <cstdint>

#include "QZ_PoolArray.h"

namespace {

// Owns a heap value, as a run owns its extra record, and counts the records alive.
struct CountedRecord
{
    static int32_t sAlive;

    CountedRecord() { ++sAlive; }
    CountedRecord(CountedRecord&& other) noexcept : moValue(other.moValue)
    {
        other.moValue = nullptr;
        ++sAlive;
    }
    CountedRecord(const CountedRecord&) = delete;
    CountedRecord& operator=(const CountedRecord&) = delete;
    ~CountedRecord()
    {
        delete moValue;
        --sAlive;
    }

    int32_t* moValue = nullptr;
};

int32_t CountedRecord::sAlive = 0;

} // namespace

TEST(PoolArray, RecordsKeepWhatTheyOwnThroughGrowthTrimmingAndTruncation)
{
    {
        TQZ_PoolArray<CountedRecord> records;
        for (int32_t i = 0; i < 100; ++i)
            records.Append().moValue = new int32_t(i);
        EXPECT_GE(records.GetCapacity(), 100);
        records.TruncateTo(37);
        records.Trim();
        EXPECT_EQ(37, records.GetCapacity());
        EXPECT_EQ(37, CountedRecord::sAlive) << "the truncated and moved-from records are gone";
        for (int32_t i = 0; i < records.GetSize(); ++i)
            ASSERT_EQ(i, *records.GetAt(i)->moValue) << "record " << i;
        EXPECT_EQ(nullptr, records.Append().moValue) << "a new record is as its constructor makes it";
    }
    EXPECT_EQ(0, CountedRecord::sAlive);
}
