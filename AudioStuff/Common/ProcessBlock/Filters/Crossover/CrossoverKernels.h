#pragma once

// The crossover kernels written once over vectors of W float lanes, instantiated by one source
// file per instruction set; like SimdVector.h, everything here has internal linkage. The arithmetic of a section is exactly the scalar reference's,
//     y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, evaluated left to right,
// and the including files forbid contraction into fused multiply-adds, so every lane computes
// the same bits as the scalar biquad. (Any other order or fusing departs from the scalar bands by
// about 1e-4 of their peak at low crossovers, where the sections are most sensitive to rounding.)

#include "AudioStuff/Common/Math/Simd/SimdVector.h"
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/CrossoverLanes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
/** The sixteen lanes of one channel as 16 / W vectors. */
template <int W>
struct Lanes
{
    static constexpr int parts = CrossoverLanes::count / W;
    FloatVector<W> part[parts];

    static Lanes load (const float* p) noexcept
    {
        Lanes lanes;
        for (int i = 0; i < parts; ++i)
            lanes.part[i] = ::load<W> (p + i * W);
        return lanes;
    }

    void store (float* p) const noexcept
    {
        for (int i = 0; i < parts; ++i)
            ::store<W> (p + i * W, part[i]);
    }
};

// The step at which each lane handles frame 0: twice its depth in the cascade it belongs to.
// Lane d of a cascade works on frame t - 2 d at step t, so the value it needs from the previous
// stage was produced two steps before: two independent steps are in flight at any time.
constexpr int skew = 2;
constexpr float firstStep[CrossoverLanes::count] = {0, 0, 0, 8, 2, 2, 2, 10, 4, 4, 4, 12, 6, 6, 6, 14};
constexpr unsigned long fillSteps = CrossoverLanes::drainSteps;
constexpr unsigned long lowLatency = 6;  // low and high outputs: depth 3
constexpr unsigned long midLatency = 14; // mid output: depth 7
// The band outputs are lanes 12 (low), 14 (high) and 15 (mid), the last four lanes, which each
// step stages together; a pass after the steps picks them apart.
constexpr int lowStaged = 0;
constexpr int highStaged = 2;
constexpr int midStaged = 3;

/** The input of every lane: the new frame for the first stage of each cascade, the output of
    the previous stage two steps ago (`previous`) for the others. */
template <int W>
inline Lanes<W> stageInputs (const Lanes<W>& previous, FloatVector<W> frame) noexcept
{
    Lanes<W> x;
    // NOLINTBEGIN(readability-magic-numbers): the shuffles' lane indices
    if constexpr (W == 16)
    {
        x.part[0] = __builtin_shuffle (previous.part[0], frame, IntVector<16>{16, 16, 16, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    }
    else if constexpr (W == 8)
    {
        const auto wrapped = __builtin_shuffle (previous.part[1], previous.part[0], IntVector<8>{5, 5, 5, 5, 8, 9, 10, 11});
        x.part[0] = __builtin_shuffle (frame, wrapped, IntVector<8>{0, 0, 0, 11, 12, 13, 14, 15});
        x.part[1] = __builtin_shuffle (previous.part[0], previous.part[1], IntVector<8>{4, 5, 6, 7, 8, 9, 10, 11});
    }
    else
    {
        static_assert (W == 4, "the lanes split into 16, 8 or 4-lane vectors");
        x.part[0] = __builtin_shuffle (frame, previous.part[3], IntVector<4>{0, 0, 0, 5});
        x.part[1] = previous.part[0];
        x.part[2] = previous.part[1];
        x.part[3] = previous.part[2];
    }
    // NOLINTEND(readability-magic-numbers)
    return x;
}

/** The memories of one channel while a call runs. */
template <int W>
struct ChannelLanes
{
    Lanes<W> x1, x2, y1, y2;
};

template <int W>
struct SectionCoefficients
{
    Lanes<W> b0, b1, b2, a1, a2;
};

/** Bit i is set when part i of the lanes split into W-lane vectors holds a lane whose first
    step is k, that is, a lane whose last frame of a call is at step frames - 1 + k. */
template <int W>
constexpr auto partsEndingAt = []
{
    std::array<unsigned, fillSteps + 1> parts{};
    for (int lane = 0; lane < CrossoverLanes::count; ++lane)
        parts[static_cast<std::size_t> (firstStep[lane])] |= 1u << (lane / W);
    return parts;
}();

/** One step of one channel: every lane computes its frame. While the pipeline fills
    (`starting`), lanes before their first frame keep their memories; while it drains
    (`ending`), the lanes at their last frame copy their memories to `last`.

    A lane's input is its feeder's output of two steps ago, its y2, as in the steady state. That
    holds in the fill too (a feeder starts two steps before its consumer) and in the drain, where
    a lane that has run its last frame goes on stepping on what follows: its consumer reads it
    only up to two steps after that frame, and the memories the lane keeps are those copied at its
    last frame. Never choosing between y1 and y2 keeps a step's input off the previous step's
    result, so two steps stay in flight while the pipeline fills and drains too. */
template <int W, bool starting, bool ending>
inline void step (const SectionCoefficients<W>& k, ChannelLanes<W>& s, ChannelLanes<W>& last, const CrossoverLanes::Channel& channel,
                  unsigned long t, unsigned long frames, const Lanes<W>& firstSteps) noexcept
{
    const float frame = (! (starting || ending) || t < frames) ? channel.input[t] : 0.0f;
    const auto now = broadcast<W> (static_cast<float> (t));
    const Lanes<W> x0 = stageInputs<W> (s.y2, broadcast<W> (frame));
    unsigned endingParts = 0;
    if constexpr (ending)
        endingParts = partsEndingAt<W>[t + 1 - frames];

    Lanes<W> y;
    for (int i = 0; i < Lanes<W>::parts; ++i)
    {
        y.part[i] = k.b0.part[i] * x0.part[i] + k.b1.part[i] * s.x1.part[i] + k.b2.part[i] * s.x2.part[i] - k.a1.part[i] * s.y1.part[i] - k.a2.part[i] * s.y2.part[i];

        if constexpr (starting)
        {
            const auto started = now >= firstSteps.part[i];
            s.x2.part[i] = started ? s.x1.part[i] : s.x2.part[i];
            s.x1.part[i] = started ? x0.part[i] : s.x1.part[i];
            s.y2.part[i] = started ? s.y1.part[i] : s.y2.part[i];
            s.y1.part[i] = started ? y.part[i] : s.y1.part[i];
        }
        else
        {
            s.x2.part[i] = s.x1.part[i];
            s.x1.part[i] = x0.part[i];
            s.y2.part[i] = s.y1.part[i];
            s.y1.part[i] = y.part[i];
        }

        if (ending && (endingParts & (1u << i)) != 0)
        {
            const auto endsNow = now + 1.0f == broadcast<W> (static_cast<float> (frames)) + firstSteps.part[i];
            last.x1.part[i] = endsNow ? s.x1.part[i] : last.x1.part[i];
            last.x2.part[i] = endsNow ? s.x2.part[i] : last.x2.part[i];
            last.y1.part[i] = endsNow ? s.y1.part[i] : last.y1.part[i];
            last.y2.part[i] = endsNow ? s.y2.part[i] : last.y2.part[i];
        }
    }

    __builtin_memcpy (channel.staging + 4 * t, reinterpret_cast<const float*> (&y.part[Lanes<W>::parts - 1]) + (W - 4), 4 * sizeof (float));
}

/** Shuffle indices: lane j < W / 2 takes lane 4 j + k of a pair of vectors. */
template <int W, int k, int... j>
constexpr IntVector<W> everyFourthLane (std::integer_sequence<int, j...>) noexcept
{
    return IntVector<W>{(j < W / 2 ? 4 * j + k : 0)...};
}

/** Shuffle indices: the first halves of two vectors, one after the other. */
template <int W, int... j>
constexpr IntVector<W> firstHalves (std::integer_sequence<int, j...>) noexcept
{
    return IntVector<W>{(j < W / 2 ? j : W / 2 + j)...};
}

/** Lanes j < W of the result: p[4 j + k], lane k of W consecutive staged steps. */
template <int W, int k>
inline FloatVector<W> stagedLane (const float* p) noexcept
{
    constexpr auto gather = everyFourthLane<W, k> (std::make_integer_sequence<int, W>{});
    constexpr auto join = firstHalves<W> (std::make_integer_sequence<int, W>{});
    const auto first = __builtin_shuffle (load<W> (p), load<W> (p + W), gather);
    const auto second = __builtin_shuffle (load<W> (p + 2 * W), load<W> (p + 3 * W), gather);
    return __builtin_shuffle (first, second, join);
}

/** Copies the staged band outputs of a call's steps to the channel's band buffers. */
template <int W>
inline void unstageBands (const CrossoverLanes::Channel& channel, unsigned long frames) noexcept
{
    const float* lowAndHigh = channel.staging + 4 * lowLatency;
    const float* mid = channel.staging + 4 * midLatency;
    unsigned long f = 0;
    for (; f + W <= frames; f += W)
    {
        store<W> (channel.low + f, stagedLane<W, lowStaged> (lowAndHigh + 4 * f));
        store<W> (channel.high + f, stagedLane<W, highStaged> (lowAndHigh + 4 * f));
        store<W> (channel.mid + f, stagedLane<W, midStaged> (mid + 4 * f));
    }
    for (; f < frames; ++f)
    {
        channel.low[f] = lowAndHigh[4 * f + lowStaged];
        channel.high[f] = lowAndHigh[4 * f + highStaged];
        channel.mid[f] = mid[4 * f + midStaged];
    }
}

/** Keeps v where lowLimit < |v| < highLimit, else 0 (which also catches NaN). */
template <int W>
inline Lanes<W> keepSane (const Lanes<W>& v, CrossoverLanes::StateLimits limits) noexcept
{
    Lanes<W> kept;
    for (int i = 0; i < Lanes<W>::parts; ++i)
    {
        const auto magnitude = bitCast<FloatVector<W>> (bitCast<IntVector<W>> (v.part[i]) & 0x7fffffff);
        const auto sane = (magnitude > broadcast<W> (limits.lowLimit)) & (magnitude < broadcast<W> (limits.highLimit));
        kept.part[i] = sane ? v.part[i] : FloatVector<W>{};
    }
    return kept;
}

/** The feed-forward part of every section of a side chain, b0 x + b1 x1 + b2 x2 (rounded left
    to right, as the whole sum starts), in place over the frames from `first` up to `end`, and the
    sections' input memories moved on to the last two inputs. It depends on the inputs only, so
    it runs in whole vectors ahead of the cascade's steps, which are left with the recurrence on
    y; from the last frame back, so that every frame still reads the inputs before it. */
template <int W>
inline void feedForwardSideChain (BiquadSideChain& side, unsigned long end) noexcept
{
    const unsigned long first = side.first;
    if (end <= first)
        return;
    for (int c = 0; c < side.count; ++c)
    {
        // NOLINTBEGIN(readability-magic-numbers): a section's row is b0, b1, b2, a1, a2
        const float* k = side.coefficients[c];
        const float b0 = k[0], b1 = k[1], b2 = k[2];
        // NOLINTEND(readability-magic-numbers)
        float* x = side.buffers[c];
        float* history = side.inputHistory[c]; // x[first - 2], x[first - 1]
        const float before2 = history[0], before1 = history[1];
        history[1] = x[end - 1];
        history[0] = end - first >= 2 ? x[end - 2] : before1;

        unsigned long t = end;
        for (; t >= first + 2 + W; t -= W)
        {
            const auto from = t - W;
            store<W> (x + from, broadcast<W> (b0) * load<W> (x + from) + broadcast<W> (b1) * load<W> (x + from - 1) + broadcast<W> (b2) * load<W> (x + from - 2));
        }
        for (; t > first; --t)
        {
            const auto i = t - 1;
            const float x1 = i >= first + 1 ? x[i - 1] : before1;
            const float x2 = i >= first + 2 ? x[i - 2] : (i == first + 1 ? before1 : before2);
            x[i] = b0 * x[i] + b1 * x1 + b2 * x2;
        }
    }
}

/** The recurrences of a side chain's sections in the lanes of one vector, after
    feedForwardSideChain: y = (u - a1 y1) - a2 y2 on the feed-forward part u, which rounds as
    the whole sum does. Lanes beyond its count read the first lane's buffer and write nothing. */
struct SideLanes
{
    FloatVector<4> a1, a2, y1, y2;
    float* buffers[4];
    int count;

    static SideLanes load (const BiquadSideChain& side) noexcept
    {
        SideLanes s{};
        s.count = side.count;
        for (int c = 0; c < 4; ++c)
            s.buffers[c] = side.buffers[c < side.count ? c : 0];
        for (int c = 0; c < side.count; ++c)
        {
            // NOLINTBEGIN(readability-magic-numbers): a section's row is b0, b1, b2, a1, a2
            s.a1[c] = side.coefficients[c][3];
            s.a2[c] = side.coefficients[c][4];
            // NOLINTEND(readability-magic-numbers)
            s.y2[c] = side.outputHistory[c][0];
            s.y1[c] = side.outputHistory[c][1];
        }
        return s;
    }

    void store (BiquadSideChain& side) const noexcept
    {
        for (int c = 0; c < count; ++c)
        {
            side.outputHistory[c][0] = y2[c];
            side.outputHistory[c][1] = y1[c];
        }
    }

    /** Frame t of every buffer. */
    void step (unsigned long t) noexcept
    {
        const FloatVector<4> u{buffers[0][t], buffers[1][t], buffers[2][t], buffers[3][t]};
        const auto y = u - a1 * y1 - a2 * y2;
        for (int c = 0; c < count; ++c)
            buffers[c][t] = y[c];
        y2 = y1;
        y1 = y;
    }
};

template <int W, int C, bool withSide>
void runCascadeFor (const CrossoverLanes::Channel* channels, unsigned long frames, CrossoverLanes::StateLimits limits, BiquadSideChain* side) noexcept
{
    if (frames == 0)
        return;
    const auto firstSteps = Lanes<W>::load (firstStep);
    SectionCoefficients<W> k[C];
    ChannelLanes<W> s[C];
    for (int c = 0; c < C; ++c)
    {
        const auto& coefficients = *channels[c].coefficients;
        k[c] = {Lanes<W>::load (coefficients.b0), Lanes<W>::load (coefficients.b1), Lanes<W>::load (coefficients.b2),
                Lanes<W>::load (coefficients.a1), Lanes<W>::load (coefficients.a2)};
        const auto& state = *channels[c].state;
        s[c] = {Lanes<W>::load (state.x1), Lanes<W>::load (state.x2), Lanes<W>::load (state.y1), Lanes<W>::load (state.y2)};
    }
    SideLanes sideLanes{};
    unsigned long sideFirst = frames;
    if constexpr (withSide)
    {
        feedForwardSideChain<W> (*side, frames);
        sideLanes = SideLanes::load (*side);
        sideFirst = side->first;
    }

    // Fill, steady state (every lane busy), drain: the pipeline empties inside every call. A lane's
    // last frame is at step frames - 1 + its first step, so the drain starts at step frames - 1;
    // a call shorter than the fill is draining while it fills. The side chain's frames run in
    // the steps of the same frames.
    ChannelLanes<W> last[C];
    for (int c = 0; c < C; ++c)
        last[c] = s[c];
    const auto runSteps = [&]<bool starting, bool ending> (unsigned long from, unsigned long to) noexcept
    {
        for (auto t = from; t < to; ++t)
        {
            for (int c = 0; c < C; ++c)
                step<W, starting, ending> (k[c], s[c], last[c], channels[c], t, frames, firstSteps);
            if constexpr (withSide)
                if (t >= sideFirst && t < frames)
                    sideLanes.step (t);
        }
    };
    const auto drainStart = frames - 1;
    if (drainStart >= fillSteps)
    {
        runSteps.template operator()<true, false> (0, fillSteps);
        runSteps.template operator()<false, false> (fillSteps, drainStart);
        runSteps.template operator()<false, true> (drainStart, frames + fillSteps);
    }
    else
    {
        runSteps.template operator()<true, false> (0, drainStart);
        runSteps.template operator()<true, true> (drainStart, fillSteps);
        runSteps.template operator()<false, true> (fillSteps, frames + fillSteps);
    }

    if constexpr (withSide)
    {
        sideLanes.store (*side);
        side->first = sideFirst > frames ? sideFirst : frames;
    }
    for (int c = 0; c < C; ++c)
    {
        unstageBands<W> (channels[c], frames);
        auto& state = *channels[c].state;
        keepSane (last[c].x1, limits).store (state.x1);
        keepSane (last[c].x2, limits).store (state.x2);
        keepSane (last[c].y1, limits).store (state.y1);
        keepSane (last[c].y2, limits).store (state.y2);
    }
}

template <int W>
void runCascade (const CrossoverLanes::Channel* channels, int channelCount, unsigned long frames, CrossoverLanes::StateLimits limits, BiquadSideChain* side)
{
    if (side != nullptr)
    {
        if (channelCount == 2)
            runCascadeFor<W, 2, true> (channels, frames, limits, side);
        else
            runCascadeFor<W, 1, true> (channels, frames, limits, side);
    }
    else if (channelCount == 2)
        runCascadeFor<W, 2, false> (channels, frames, limits, side);
    else
        runCascadeFor<W, 1, false> (channels, frames, limits, side);
}

constexpr float decibelsToNaturalExponent = 0.115129255f; // ln (10) / 20

/** e^(gainsDb[i] * 0.115129255), that is 10^(gainsDb[i] / 20), rounded like the scalar gain
    block (its product, then its exponential). */
template <int W>
void decibelFactors (const float* gainsDb, float* factors, unsigned long frames)
{
    applyElementwise<W, Exponential> (gainsDb, factors, frames, [] (auto v)
                                      { return v * decibelsToNaturalExponent; });
}

/** The gained bands, in place, and their sum (low + mid) + high over the whole vectors of a call;
    the bands whose bit is set in `perFrame` take per-frame factors. Known at compile time, so
    nothing in the loop branches or waits on a spilled band. Returns the frames done. */
template <int W, unsigned perFrame>
unsigned long finishWholeVectors (float* const (&bands)[CrossoverLanes::bandCount], const CrossoverLanes::BandGain (&gains)[CrossoverLanes::bandCount], float* sum, unsigned long frames) noexcept
{
    FloatVector<W> factor[CrossoverLanes::bandCount];
    for (int b = 0; b < CrossoverLanes::bandCount; ++b)
        factor[b] = broadcast<W> (gains[b].factor);
    unsigned long i = 0;
    for (; i + W <= frames; i += W)
    {
        FloatVector<W> band[CrossoverLanes::bandCount];
        for (int b = 0; b < CrossoverLanes::bandCount; ++b)
        {
            if ((perFrame & (1u << b)) != 0)
                factor[b] = load<W> (gains[b].perFrameFactor + i);
            band[b] = load<W> (bands[b] + i) * factor[b];
            store<W> (bands[b] + i, band[b]);
        }
        store<W> (sum + i, (band[0] + band[1]) + band[2]);
    }
    return i;
}

template <int W>
void finishBands (float* const (&bands)[CrossoverLanes::bandCount], const CrossoverLanes::BandGain (&gains)[CrossoverLanes::bandCount], float* sum, unsigned long frames)
{
    // Gains of 0 dB leave the bands as they are (x * 1 is x): only the sum is left to write.
    bool unity = true;
    for (const auto& gain : gains)
        unity = unity && gain.perFrameFactor == nullptr && gain.factor == 1.0f;
    if (unity)
    {
        for (unsigned long i = 0; i < frames; ++i)
            sum[i] = (bands[0][i] + bands[1][i]) + bands[2][i];
        return;
    }

    unsigned perFrame = 0;
    for (unsigned b = 0; b < CrossoverLanes::bandCount; ++b)
        perFrame |= gains[b].perFrameFactor != nullptr ? 1u << b : 0u;
    using WholeVectors = unsigned long (*) (float* const(&)[CrossoverLanes::bandCount], const CrossoverLanes::BandGain (&)[CrossoverLanes::bandCount], float*, unsigned long) noexcept;
    constexpr WholeVectors wholeVectors[] = {finishWholeVectors<W, 0>, finishWholeVectors<W, 1>, finishWholeVectors<W, 2>, finishWholeVectors<W, 3>,
                                             finishWholeVectors<W, 4>, finishWholeVectors<W, 5>, finishWholeVectors<W, 6>, finishWholeVectors<W, 7>};
    const auto i = wholeVectors[perFrame](bands, gains, sum, frames);

    if (i == frames)
        return;

    // The last frames through the same loop, in zero-padded vectors.
    float lanes[CrossoverLanes::bandCount][W] = {}, laneFactors[CrossoverLanes::bandCount][W] = {}, laneSum[W];
    float* const padded[CrossoverLanes::bandCount] = {lanes[0], lanes[1], lanes[2]};
    CrossoverLanes::BandGain paddedGains[CrossoverLanes::bandCount];
    const auto rest = frames - i;
    for (int b = 0; b < CrossoverLanes::bandCount; ++b)
    {
        std::copy_n (bands[b] + i, rest, lanes[b]);
        paddedGains[b] = gains[b];
        if (gains[b].perFrameFactor != nullptr)
        {
            std::copy_n (gains[b].perFrameFactor + i, rest, laneFactors[b]);
            paddedGains[b].perFrameFactor = laneFactors[b];
        }
    }
    wholeVectors[perFrame](padded, paddedGains, laneSum, W);
    for (int b = 0; b < CrossoverLanes::bandCount; ++b)
        std::copy_n (lanes[b], rest, bands[b] + i);
    std::copy_n (laneSum, rest, sum + i);
}
} // namespace
