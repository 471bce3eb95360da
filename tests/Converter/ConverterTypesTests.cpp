// The converter's shared types: the callback's fixed layout, the exception and the options record.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <vector>

#include "ICF_ConverterException.h"
#include "QZ_ConverterCallback.h"
#include "QZ_ConverterOptions.h"
#include "TestSupport.h"

// The program and the library are built apart: the layout is what they share.
static_assert(sizeof(CQZ_ConverterCallback) == sizeof(void*), "one virtual table pointer, no data");
// A virtual destructor declared ahead of Progress would take table entries of its own and push
// Progress out of slot 0, so a caller that counts slots would reach the wrong function.
static_assert(!std::has_virtual_destructor<CQZ_ConverterCallback>::value, "no slot before Progress");
// The trait is false when the destructor is out of reach from outside, so deleting through an
// interface pointer does not compile. A derived class can still live as a local object, as the
// recorder below does.
static_assert(!std::is_destructible<CQZ_ConverterCallback>::value, "nobody deletes through the interface");

namespace {

// Keeps the calls in arrival order, each text joined to the name of its method, so one comparison
// of mCalls checks both which slot was reached and what it was handed.
class CRecordingCallback : public CQZ_ConverterCallback
{
public:
    // Returning the argument lets the test see the value pass both ways through the slot: 37 goes
    // in and 37 must come out.
    int32_t Progress(int32_t percent) override
    {
        mCalls.push_back(L"Progress");
        return percent;
    }
    void Status(const wchar_t* text) override { mCalls.push_back(QZ_ConcatWideString(L"Status ", text)); }
    void Error(const wchar_t* text) override { mCalls.push_back(QZ_ConcatWideString(L"Error ", text)); }
    void Warning(const wchar_t* text) override { mCalls.push_back(QZ_ConcatWideString(L"Warning ", text)); }

    std::vector<CQZ_String> mCalls;
};

// What the other side of the boundary does: calls by slot number through the table (on x86-64 the
// object pointer is the first argument of a member function).
using ProgressSlot = int32_t (*)(CQZ_ConverterCallback*, int32_t);
using TextSlot = void (*)(CQZ_ConverterCallback*, const wchar_t*);

// Reads the first word of the object as the table's address. That holds because the size check
// above leaves room for the table pointer and nothing else.
void* const* VirtualTable(CQZ_ConverterCallback* callback)
{
    return *reinterpret_cast<void* const* const*>(callback);
}

} // namespace

TEST(ConverterCallback, SlotsAreProgressStatusErrorWarningInThatOrder)
{
    CRecordingCallback recorder;
    // The conversion to the interface comes first, so the table is read from the interface part
    // and not from the recorder, which also holds mCalls.
    CQZ_ConverterCallback* callback = &recorder;
    void* const* slots = VirtualTable(callback);
    EXPECT_EQ(37, reinterpret_cast<ProgressSlot>(slots[0])(callback, 37));
    reinterpret_cast<TextSlot>(slots[1])(callback, L"s");
    reinterpret_cast<TextSlot>(slots[2])(callback, L"e");
    reinterpret_cast<TextSlot>(slots[3])(callback, L"w");
    const std::vector<CQZ_String> expected = {L"Progress", L"Status s", L"Error e", L"Warning w"};
    EXPECT_EQ(expected, recorder.mCalls);
}

TEST(ConverterException, CarriesItsMessageFromEitherConstructorWhenCaughtByReference)
{
    try {
        throw CICF_ConverterException(L"Aborted");
    } catch (const CICF_ConverterException& failure) {
        EXPECT_EQ(CQZ_String(L"Aborted"), failure.GetMessage());
    }
    try {
        throw CICF_ConverterException(CQZ_String(L"Premature end of intermediate file"));
    } catch (const CICF_ConverterException& failure) {
        EXPECT_EQ(CQZ_String(L"Premature end of intermediate file"), failure.GetMessage());
    }
}

TEST(ConverterOptions, DocumentConversionSetsEachListedWordOnce)
{
    std::set<int32_t> words;
    // A set drops duplicates: if two rows named the same word, it would end up smaller than the
    // row count. The range checks keep each row inside mWords.
    for (const QZ_ConverterOptionValue& row : kQZ_DocumentOptionValues) {
        EXPECT_GE(row.mOption, 0);
        EXPECT_LT(row.mOption, CQZ_ConverterOptions::kWordCount);
        words.insert(row.mOption);
    }
    EXPECT_EQ(static_cast<size_t>(kQZ_DocumentOptionValueCount), words.size());
}

TEST(ConverterOptions, DocumentConversionValues)
{
    const CQZ_ConverterOptions options = CQZ_ConverterOptions::ForDocumentConversion();
    // Words 0 to 7, 15 and 16 are on and the rest are off. The position in this list is the word's
    // index, so inserting an option in the middle shifts the expectations after it.
    const int32_t expected[CQZ_ConverterOptions::kWordCount] = {1, 1, 1, 1, 1, 1, 1, 1, 0,
                                                                0, 0, 0, 0, 0, 0, 1, 1, 0};
    for (int32_t word = 0; word < CQZ_ConverterOptions::kWordCount; ++word) {
        SCOPED_TRACE(word);
        EXPECT_EQ(expected[word], options.mWords[word]);
    }
    EXPECT_TRUE(options.IsOn(kQZ_OptionPicturesInFolder));
    EXPECT_FALSE(options.IsOn(kQZ_OptionIgnoreRecords));
}
