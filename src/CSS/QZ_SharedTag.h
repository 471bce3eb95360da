// CQZ_SharedTag: a tag that contents and runs hold in common, copied on the first change.
#pragma once

class CQZ_HTMLTag;

// Holds a tag that other holders may hold too. A copy holds the same tag; a change goes through
// Edit, which first gives this holder a tag of its own while another holds it, so that no holder
// ever sees another's change. Get is for reading only.
class CQZ_SharedTag
{
public:
    CQZ_SharedTag() = default;
    // Takes the tag, which nobody else holds.
    explicit CQZ_SharedTag(CQZ_HTMLTag* owned) : mTag(owned) {}
    CQZ_SharedTag(const CQZ_SharedTag& other);
    CQZ_SharedTag& operator=(const CQZ_SharedTag& other);
    // A move hands the hold over without touching the count: the parser hands each tag on.
    CQZ_SharedTag(CQZ_SharedTag&& other) noexcept : mTag(other.mTag) { other.mTag = nullptr; }
    CQZ_SharedTag& operator=(CQZ_SharedTag&& other) noexcept;
    ~CQZ_SharedTag();

    const CQZ_HTMLTag* Get() const { return mTag; }
    const CQZ_HTMLTag* operator->() const { return mTag; }
    explicit operator bool() const { return mTag != nullptr; }
    // The tag to change, this holder's own; null when there is none.
    CQZ_HTMLTag* Edit();
    // Lets go of the tag held and takes the given one, which nobody else holds.
    void Reset(CQZ_HTMLTag* owned = nullptr);
    bool IsShared() const;

private:
    void Release();

    CQZ_HTMLTag* mTag = nullptr;
};
