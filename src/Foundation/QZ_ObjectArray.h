// TQZ_ObjectArray: typed access to a pointer array of CQZ_Object-derived elements.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_PointerArray.h"

// A pointer array stores an element as its CQZ_Object root address, so that an owning array can
// delete it through the virtual destructor. This template does the round trip between T* and that
// address in one place: callers write `rows.GetAt(i)->mName` and never cast.
template <typename T>
class TQZ_ObjectArray : public CQZ_PointerArray
{
public:
    explicit TQZ_ObjectArray(bool owns) : CQZ_PointerArray(owns) {}

    static void* AsElement(T* element) { return static_cast<CQZ_Object*>(element); }
    static T* FromElement(void* element) { return static_cast<T*>(static_cast<CQZ_Object*>(element)); }

    T* GetAt(int32_t index) const { return FromElement(CQZ_PointerArray::GetAt(index)); }
    T* operator[](int32_t index) const { return GetAt(index); }
    int32_t Add(T* element) { return CQZ_PointerArray::Add(AsElement(element)); }
    int32_t InsertOneAt(int32_t index, T* element) { return CQZ_PointerArray::InsertOneAt(index, AsElement(element)); }
    void SetAt(int32_t index, T* element) { CQZ_PointerArray::operator[](index) = AsElement(element); }
    void SetAtGrow(int32_t index, T* element) { CQZ_PointerArray::SetAtGrow(index, AsElement(element)); }
    int32_t Find(const T* element) const { return CQZ_PointerArray::Find(AsElement(const_cast<T*>(element))); }
    void AddUnique(T* element) { CQZ_PointerArray::AddUnique(AsElement(element)); }

    // Calls `visit` with every element, first to last.
    template <typename F>
    void ForEach(F visit) const
    {
        for (int32_t i = 0; i < GetSize(); ++i)
            visit(GetAt(i));
    }
};
