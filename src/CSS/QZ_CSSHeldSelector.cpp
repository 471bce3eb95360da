// CQZ_CSSHeldSelector: holds of the process's selectors, given and taken through their shared-records table.
#include "QZ_CSSHeldSelector.h"

#include <initializer_list>

#include "QZ_CSSSharedRecords.h"
#include "QZ_String.h"

namespace {

using Records = TQZ_CSSSharedRecords<CQZ_CSSHeldSelector::SRecord>;

const CQZ_CSSSimpleSelector& NoSelector()
{
    static const CQZ_CSSSimpleSelector* const none = new CQZ_CSSSimpleSelector;
    return *none;
}

bool IsUnnamed(const CQZ_CSSSimpleSelector& selector)
{
    return selector.GetElement().IsEmpty() && selector.GetClass().IsEmpty() && selector.GetID().IsEmpty() &&
           selector.GetPseudoClass().IsEmpty();
}

} // namespace

// Names as written: the cascade's matching ignores case, but an element keeps its own spelling.
bool CQZ_CSSHeldSelector::SRecord::Equals(const SRecord& other) const
{
    const CQZ_CSSSimpleSelector& a = mSelector;
    const CQZ_CSSSimpleSelector& b = other.mSelector;
    return a.GetElement() == b.GetElement() && a.GetClass() == b.GetClass() && a.GetID() == b.GetID() &&
           a.GetPseudoClass() == b.GetPseudoClass();
}

size_t CQZ_CSSHeldSelector::SRecord::Hash() const
{
    size_t hash = QZ_HashString(mSelector.GetElement());
    for (const CQZ_String* name : {&mSelector.GetClass(), &mSelector.GetID(), &mSelector.GetPseudoClass()})
        hash = hash * 31 + QZ_HashString(*name);
    return hash;
}

CQZ_CSSHeldSelector::CQZ_CSSHeldSelector(const CQZ_CSSHeldSelector& other) : mHeld(other.mHeld)
{
    if (mHeld)
        Records::Hold(mHeld);
}

CQZ_CSSHeldSelector& CQZ_CSSHeldSelector::operator=(const CQZ_CSSHeldSelector& other)
{
    const SRecord* held = other.mHeld; // read first: the other may be this very holder
    if (held)
        Records::Hold(held);
    Records::Release(mHeld);
    mHeld = held;
    return *this;
}

CQZ_CSSHeldSelector::~CQZ_CSSHeldSelector()
{
    Records::Release(mHeld);
}

const CQZ_CSSSimpleSelector& CQZ_CSSHeldSelector::Get() const
{
    return mHeld ? mHeld->mSelector : NoSelector();
}

void CQZ_CSSHeldSelector::Set(const CQZ_CSSSimpleSelector& selector)
{
    const SRecord probe(selector);
    if (mHeld && mHeld->Equals(probe))
        return;
    const SRecord* held = IsUnnamed(selector) ? nullptr : QZ_ShareRecordLike(probe);
    Records::Release(mHeld);
    mHeld = held;
}
