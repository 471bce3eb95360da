// CQZ_TestMutator: damages a fixture in a repeatable way for the robustness tests of readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small fixed generator, so that a failure can be repeated: changed, inserted, removed or
// repeated units, or a cut.
class CQZ_TestMutator
{
public:
    explicit CQZ_TestMutator(uint32_t seed) : mState(seed) {}

    uint32_t Next(uint32_t bound)
    {
        mState = mState * 1664525u + 1013904223u;
        return (mState >> 8) % bound;
    }

    template <typename Unit>
    std::vector<Unit> Mutate(const std::vector<Unit>& seed, const char* specials)
    {
        std::vector<Unit> out = seed;
        const uint32_t edits = 1 + Next(6);
        const uint32_t specialCount = static_cast<uint32_t>(std::char_traits<char>::length(specials));
        for (uint32_t e = 0; e < edits; ++e) {
            const uint32_t at = out.empty() ? 0 : Next(static_cast<uint32_t>(out.size()));
            switch (Next(5)) {
            case 0:
                if (!out.empty())
                    out[at] = static_cast<Unit>(Next(256));
                break;
            case 1: out.insert(out.begin() + at, static_cast<Unit>(specials[Next(specialCount)])); break;
            case 2:
                if (!out.empty())
                    out.erase(out.begin() + at);
                break;
            case 3: {
                const std::vector<Unit> repeated(out.begin() + at, out.begin() + at + (out.size() - at) / 2);
                out.insert(out.begin() + at, repeated.begin(), repeated.end());
                break;
            }
            default: out.resize(at); break;
            }
        }
        return out;
    }

private:
    uint32_t mState;
};
