// TQZ_CSSHandleList: editing an owning list of rules, imports or definitions by handle and position.
//
// Rules, imports and definitions take their handles from one atomic counter (CQZ_UniqueID); lists addressed by
// handle share TQZ_CSSHandleList: reordering skips handles that name nothing or come twice and keeps the entries not
// named after the named ones.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_ObjectArray.h"
#include "QZ_UniqueID.h"

// A position is a handle, kPositionFirst or kPositionLast. T answers GetHandle.
template <typename T>
class TQZ_CSSHandleList
{
public:
    static constexpr int32_t kPositionFirst = -2;
    static constexpr int32_t kPositionLast = -3;

    using List = TQZ_ObjectArray<T>;

    static int32_t IndexOf(const List& list, int32_t handle)
    {
        for (int32_t i = 0; i < list.GetSize(); ++i)
            if (list.GetAt(i)->GetHandle() == handle)
                return i;
        return -1;
    }

    static T* Find(const List& list, int32_t handle)
    {
        int32_t index = IndexOf(list, handle);
        return index >= 0 ? list.GetAt(index) : nullptr;
    }

    // False, and the item not taken, for a negative position other than first and last.
    // A handle that names nothing appends.
    static bool Insert(List& list, T* item, int32_t position)
    {
        int32_t index = list.GetSize();
        if (position == kPositionFirst)
            index = 0;
        else if (position >= 0 && IndexOf(list, position) >= 0)
            index = IndexOf(list, position);
        else if (position != kPositionLast && position < 0)
            return false;
        list.InsertOneAt(index, item);
        return true;
    }

    // Takes the item out without deleting it; null when the handle names nothing.
    static T* Remove(List& list, int32_t handle)
    {
        int32_t index = IndexOf(list, handle);
        if (index < 0)
            return nullptr;
        T* item = list.GetAt(index);
        list.RemoveAt(index);
        return item;
    }

    static bool Delete(List& list, int32_t handle)
    {
        T* item = Remove(list, handle);
        delete item;
        return item != nullptr;
    }

    static int32_t GetPositionAfter(const List& list, int32_t position)
    {
        if (position == kPositionFirst || position == kPositionLast)
            return position;
        int32_t index = position < 0 ? -1 : IndexOf(list, position);
        if (index < 0 || index + 1 >= list.GetSize())
            return kPositionLast;
        return list.GetAt(index + 1)->GetHandle();
    }

    // The named items first, in the order named; handles that name nothing or come twice are
    // skipped, and the items not named follow in their old order. Nothing is lost or doubled.
    static void Reorder(List& list, const CQZ_UniqueIDArray& handles)
    {
        std::vector<T*> order;
        std::vector<bool> placed(static_cast<size_t>(list.GetSize()), false);
        for (int32_t h = 0; h < handles.GetSize(); ++h) {
            int32_t index = IndexOf(list, handles[h]);
            if (index >= 0 && !placed[static_cast<size_t>(index)]) {
                placed[static_cast<size_t>(index)] = true;
                order.push_back(list[index]);
            }
        }
        for (int32_t i = 0; i < list.GetSize(); ++i)
            if (!placed[static_cast<size_t>(i)])
                order.push_back(list[i]);
        for (int32_t i = 0; i < list.GetSize(); ++i)
            list.SetAt(i, order[static_cast<size_t>(i)]);
    }
};
