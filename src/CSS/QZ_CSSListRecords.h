// CQZ_CSSListRecords: the box, colour, table and layout records computed from one list of declarations, kept beside the list.
#pragma once

#include <atomic>

class CQZ_CSSComputedBox;
class CQZ_CSSComputedColor;
class CQZ_CSSComputedLayout;
class CQZ_CSSComputedTable;

// These four records follow from the declarations alone (only the text record starts from the
// parent's), so every style holding one list reads the records computed once for it, not one set
// for each of a page's hundred thousand elements. Each slot holds a record of
// TQZ_CSSSharedRecords. Styles of a list shared by several documents' threads compute at once: the
// first record kept in a slot stays until the list goes, and a later one is given back, so a
// record once read stays valid while its list is held.
class CQZ_CSSListRecords
{
public:
    CQZ_CSSListRecords() = default;
    CQZ_CSSListRecords(const CQZ_CSSListRecords&) = delete;
    CQZ_CSSListRecords& operator=(const CQZ_CSSListRecords&) = delete;
    ~CQZ_CSSListRecords() { Clear(); }

    // Null until a style of the list kept one.
    template <typename Record>
    const Record* Get() const
    {
        return Slot<Record>().load(std::memory_order_acquire);
    }
    // Takes over a hold of `made` and answers the record the slot holds: `made`, or the one
    // another thread kept first (whose hold of `made` is then given back).
    template <typename Record>
    const Record* Keep(const Record* made);
    // For the list's only holder: puts `made` (a hold taken over) in place of the slot's record.
    template <typename Record>
    void Replace(const Record* made);
    // For the list's only holder, before it changes the list.
    void Clear();

private:
    template <typename Record>
    std::atomic<const Record*>& Slot() const;

    mutable std::atomic<const CQZ_CSSComputedBox*> mBox{nullptr};
    mutable std::atomic<const CQZ_CSSComputedColor*> mColor{nullptr};
    mutable std::atomic<const CQZ_CSSComputedTable*> mTable{nullptr};
    mutable std::atomic<const CQZ_CSSComputedLayout*> mLayout{nullptr};
};

template <>
inline std::atomic<const CQZ_CSSComputedBox*>& CQZ_CSSListRecords::Slot<CQZ_CSSComputedBox>() const
{
    return mBox;
}
template <>
inline std::atomic<const CQZ_CSSComputedColor*>& CQZ_CSSListRecords::Slot<CQZ_CSSComputedColor>() const
{
    return mColor;
}
template <>
inline std::atomic<const CQZ_CSSComputedTable*>& CQZ_CSSListRecords::Slot<CQZ_CSSComputedTable>() const
{
    return mTable;
}
template <>
inline std::atomic<const CQZ_CSSComputedLayout*>& CQZ_CSSListRecords::Slot<CQZ_CSSComputedLayout>() const
{
    return mLayout;
}

extern template const CQZ_CSSComputedBox* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedBox*);
extern template const CQZ_CSSComputedColor* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedColor*);
extern template const CQZ_CSSComputedTable* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedTable*);
extern template const CQZ_CSSComputedLayout* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedLayout*);
extern template void CQZ_CSSListRecords::Replace(const CQZ_CSSComputedColor*);
