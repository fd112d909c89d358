#include "search/count_all.h"

#include <new>

namespace {

constexpr std::uint64_t kChunk = 1u << 16;  // sums between two looks at the stop flag

template <int kWords>
CountAllResult Count(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint32_t dwTarget,
                     WorkControl* pControl)
{
    using Count = BigCountT<kWords>;
    const int n = static_cast<int>(arrSizes.size());
    std::uint64_t liForced = 0;
    for (int p = 0; p < nFixed; ++p)
        liForced += arrSizes[static_cast<std::size_t>(p)];
    const std::uint64_t liRoom = dwTarget - liForced;

    // liTail[p]: the sizes of positions p .. n - 1 added up.
    std::vector<std::uint64_t> liTail(static_cast<std::size_t>(n) + 1, 0);
    for (int p = n - 1; p >= 0; --p)
        liTail[static_cast<std::size_t>(p)] =
            liTail[static_cast<std::size_t>(p) + 1] + arrSizes[static_cast<std::size_t>(p)];

    // arrWays[v]: the subsets of the unforced positions before x whose sizes add up to v.
    std::vector<Count> arrWays;
    try {
        arrWays.resize(static_cast<std::size_t>(liRoom) + 1);
    } catch (const std::bad_alloc&) {
        return {false, {}};
    }
    arrWays[0] = Count(1);

    const CountAllResult cancelled{false, {}, true};
    Count total;
    for (int x = nFixed; x < n; ++x) {
        if (pControl != nullptr)
            pControl->SetProgress(static_cast<std::uint64_t>(x - nFixed),
                                  static_cast<std::uint64_t>(n - nFixed));
        const std::uint64_t liSize = arrSizes[static_cast<std::size_t>(x)];
        const std::uint64_t liAfter = liTail[static_cast<std::size_t>(x) + 1];
        // The unforced subset before x must add up to v with room - size(x) < v + after <= room.
        if (liAfter <= liRoom) {
            const std::uint64_t liHigh = liRoom - liAfter;
            const std::uint64_t liLow = liHigh >= liSize ? liHigh - liSize + 1 : 0;
            for (std::uint64_t v = liLow; v <= liHigh; ++v) {
                total += arrWays[static_cast<std::size_t>(v)];
                if ((v & (kChunk - 1)) == 0 && IsCancelled(pControl))
                    return cancelled;
            }
        }
        // From the top down in chunks, so that the stop flag is seen within a chunk's time.
        for (std::uint64_t liHigh = liRoom; liSize <= liRoom && liHigh >= liSize;) {
            const std::uint64_t liLow = liHigh - liSize >= kChunk ? liHigh - kChunk + 1 : liSize;
            for (std::uint64_t v = liHigh; v >= liLow; --v)
                arrWays[static_cast<std::size_t>(v)] +=
                    arrWays[static_cast<std::size_t>(v - liSize)];
            if (IsCancelled(pControl))
                return cancelled;
            if (liLow == liSize)
                break;
            liHigh = liLow - 1;
        }
    }
    if (pControl != nullptr)
        pControl->SetProgress(1, 1);
    // Nothing left out: every item, when they all fit (with every item forced, the forced ones).
    if (n > 0 && liTail[static_cast<std::size_t>(nFixed)] <= liRoom)
        total += Count(1);
    // The empty combination is no result: it was counted when nothing is forced and even the
    // smallest item does not fit.
    if (nFixed == 0 && n > 0 && arrSizes.back() > dwTarget)
        total -= Count(1);
    return {true, total.template Resized<4>()};
}

}  // namespace

CountAllResult CountAllCombinations(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                                    std::uint32_t dwTarget, WorkControl* pControl)
{
    if (dwTarget > kCountAllMaxTarget)
        return {false, {}};
    // Fewer than 2^n combinations of n items: the narrowest count that holds 2^n.
    const std::size_t n = arrSizes.size();
    if (n < 64)
        return Count<1>(arrSizes, nFixed, dwTarget, pControl);
    if (n < 128)
        return Count<2>(arrSizes, nFixed, dwTarget, pControl);
    if (n < 192)
        return Count<3>(arrSizes, nFixed, dwTarget, pControl);
    return Count<4>(arrSizes, nFixed, dwTarget, pControl);
}
