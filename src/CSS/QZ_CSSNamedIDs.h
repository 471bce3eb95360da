// CQZ_CSSNamedIDs: the ids that rules of the process's style sheets name, which element paths keep in their texts.
#pragma once

#include <atomic>
#include <cstdint>

class CQZ_String;

// An element's id that no rule names matches as no id does, so an element path's text, the key of
// every sheet's cache, leaves it out: a page gives many headings and anchors an id of their own, and
// every path through one would otherwise be a cache entry of its own. A sheet adds its rules' ids
// when it indexes them, before it answers any query; the set only grows, and its generation counts
// the additions, so a path writes its text again after one. Names compare with ASCII letters folded,
// by hash: a hash shared by chance keeps an id, which is always right.
class CQZ_CSSNamedIDs
{
public:
    static void Add(const CQZ_String& id);
    // Whether an element's id goes into its path's text: a named one, or the element's "*".
    static bool Keeps(const CQZ_String& id);
    // Read by every path's text request: inline, and made before any code runs.
    static uint32_t GetGeneration() { return sGeneration.load(); }

private:
    static inline std::atomic<uint32_t> sGeneration{0};
};
