#pragma once

#include "AudioStuff/Common/FilterDSPKernel.h"
#include "AudioStuff/Common/Math/Accelerate/Buffer.h"
#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"
#include "AudioStuff/Common/Parameters/ParameterBufferList.h"
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"
#include "AudioStuff/Common/ProcessBlock/Oscillators/Lfo.h"
#include "WavoloEQ/EQ3Parameter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

/** The product's kernel: a three-band equaliser whose crossovers and band gains two LFOs can
    animate, with per-band mute and per-band routing to the main output or one of two auxiliary
    outputs. LFO A can also modulate LFO B's rate and amount.

    Per slice the processor calls process for bus 0 first, then for buses 1 and 2: bus 0 runs the
    LFOs and the equaliser and mixes the unmuted bands routed to the main output; the auxiliary
    calls write the bands routed to them, taken from the bus-0 call. Mono or stereo, slices of at
    most maxBlockFrames frames; nothing on this path allocates or locks.

    Threads: updateParameter runs on whichever thread sets an immediate parameter and only stores
    atomic words (band routing, destinations, LFO settings); process applies them at the start of
    its next bus-0 call. */
class EQ3DSPKernel : public FilterDSPKernel
{
public:
    /** Builds the parameter list, the equaliser, both LFOs and every work buffer, and applies all
        defaults. */
    EQ3DSPKernel();

    /** Prepares the equaliser and both LFOs for the rate and channels given to init. Call after
        every init, while no block is processed. */
    void setup() override;

    /** Nothing: the signal blocks are reset by setup. */
    void clear() override;

    /** Renders one slice on output bus `bus` (0 main, 1 and 2 auxiliary). */
    void process (unsigned long frames, unsigned long offset, long bus) override;

    /** Band routing, LFO sync mode, synced rate, destination and shape, from the UI value. Any
        thread; stores atomic words only. */
    void updateParameter (unsigned long index, float value) override;

    /** Keeps random gains at or below 0 dB and draws the crossovers uniformly: the low one in
        50..500 Hz, the high one in 2000..18000 Hz. */
    float getFineTunedRandomize (const std::map<int, float>& chosen, int index, float value) override;

    //==============================================================================
    /** Output bus of a band (0 = main), as last set. */
    [[nodiscard]] int32_t getBandBus (int band) const noexcept { return bandBus[static_cast<std::size_t> (band)].load (std::memory_order_relaxed); }

    /** Destination index of LFO A or B (0 = "None"), as last set. */
    [[nodiscard]] int32_t getLfoADestination() const noexcept { return lfoADestination.load (std::memory_order_relaxed); }
    [[nodiscard]] int32_t getLfoBDestination() const noexcept { return lfoBDestination.load (std::memory_order_relaxed); }

    /** The low and the high crossover in Hz that channel 0's filters took in the last bus-0 call:
        the parameter with its modulation, within the kernel's limits. On the processing thread,
        between calls. */
    [[nodiscard]] float getLowCrossoverHz() const noexcept { return crossoverHz[0][lowFrequencyControl].lastHz; }
    [[nodiscard]] float getHighCrossoverHz() const noexcept { return crossoverHz[0][highFrequencyControl].lastHz; }

    /** Where an LFO has taken the low (`which` 0) or the high (1) crossover in the last bus-0
        call, in Hz as channel 0's filters took it; NaN while no LFO moves it. Written on the audio
        thread, read by the editor's timer (any thread). */
    [[nodiscard]] float getModulatedCrossoverHz (int which) const noexcept { return modulatedCrossoverHz[static_cast<std::size_t> (which)].load (std::memory_order_relaxed); }

    /** The two LFOs; their settings follow the parameters from the next bus-0 call (or setup) on. */
    [[nodiscard]] const Lfo& getLfoA() const noexcept { return lfoA; }
    [[nodiscard]] const Lfo& getLfoB() const noexcept { return lfoB; }

    /** The kernel's destination groups: LFO A's (8 destinations) and LFO B's (6), with their work
        buffers bound. */
    [[nodiscard]] const ModulationDestinationGroup& getDestinationGroup (int lfo) const noexcept { return *destinationGroups[static_cast<std::size_t> (lfo)]; }

private:
    /** The settings of one LFO that immediate parameters change, handed to the audio thread. */
    struct LfoSettings
    {
        std::atomic<int32_t> mode{static_cast<int32_t> (Lfo::Mode::Synced)};
        std::atomic<int32_t> shape{0};
        std::atomic<float> syncLength{1.0f};

        void applyTo (Lfo& lfo) const noexcept;
    };

    /** The parameter indices of one LFO. */
    struct LfoIndices
    {
        unsigned long freeRate, amount, phase, offset, meter;
    };

    void processAuxiliaryBus (unsigned long frames, unsigned long offset, long bus);
    /** The controls an LFO can move, per channel: each channel's copy of a parameter buffer. */
    enum Control
    {
        lowFrequencyControl,
        highFrequencyControl,
        lowGainControl,
        midGainControl,
        highGainControl,
        lfoBRateControl,
        lfoBAmountControl,
        controlCount
    };
    using ControlBuffers = std::array<Buffer<float>, controlCount>;

    /** A crossover from the note domain to Hz, clamped to 20 Hz..limit; the last conversion is
        remembered, since a crossover mostly holds from slice to slice. */
    struct CrossoverConversion
    {
        float lastNote = std::numeric_limits<float>::quiet_NaN(); // matches no note until set
        float lastHz = 0.0f;

        float convert (float note, float limit) noexcept;
    };

    /** What one channel reads for each control: its own copy or the parameter buffer. */
    using Controls = std::array<float*, controlCount>;

    /** What the steps of one main-bus slice share. */
    struct MainSlice
    {
        unsigned long frames = 0;
        unsigned long offset = 0;
        std::size_t numChannels = 0;
        int32_t destinationA = 0, destinationB = 0;
        int targetA = controlCount, targetB = controlCount; // the controls the LFOs move
        bool idleA = false, idleB = false;                  // amount 0 over the slice: the LFO only keeps time
        const float* inputs[2] = {};
        Controls controls[2] = {};
        Lfo::LfoParameters parametersA[2], parametersB[2];
        BiquadSideChain smoothing;                   // the LFOs' smoothing, run in the split's steps
        bool smoothingA = false, smoothingB = false; // the LFO's stereo call waits for the split
        float firstA[BufferList::maxChannels] = {};  // LFO A's first frame times its amount
        ThreeBandsEqualizerParameters equaliserControls[BufferList::maxChannels];
    };

    void processMainBus (unsigned long frames, unsigned long offset);
    /** Publishes where the LFOs have taken the crossovers (NaN for one no LFO moves). */
    void publishModulatedCrossovers (const MainSlice& slice) noexcept;
    /** Points every channel's controls at its copies or the parameter buffers; the destinations,
        idle LFOs and LFO inputs of the slice. */
    void prepareControls (MainSlice& slice);
    /** Runs LFO A (its smoothing left to the split on two channels), writes its meter and applies
        its first frame to the controls that act from the first frame. */
    void startLfoA (MainSlice& slice);
    /** The same for LFO B, then the crossovers in Hz and the equaliser's controls. */
    void startLfoB (MainSlice& slice);
    /** Splits both channels into bands, with the LFOs' smoothing alongside. Two channels only. */
    void splitBands (MainSlice& slice);
    /** Applies both LFOs' outputs to the controls that follow every frame. */
    void modulateEveryFrame (MainSlice& slice);
    /** Applies the gains and writes the main output. */
    void writeMainOutput (MainSlice& slice);
    ThreeBandsEqualizer::BandOutputs bandOutputsOf (std::size_t channel) noexcept;
    const ModulationDestinationGroup& lfoAGroup() const noexcept { return *destinationGroups[0]; }
    const ModulationDestinationGroup& lfoBGroup() const noexcept { return *destinationGroups[1]; }
    /** True when parameter `index` is 0 over the slice's `frames` frames (at least one). */
    bool holdsZero (unsigned long index, unsigned long frames);
    void runLfo (Lfo& lfo, bool idle, std::size_t numChannels, unsigned long frames, const Lfo::LfoParameters (&parameters)[2]);
    /** Writes channel c of the main output: the bands routed there, each times 1 - its mute. */
    void mixMainOutput (unsigned long frames, unsigned long offset, std::size_t c);
    /** The control a destination of `group` moves, or controlCount for none. */
    int controlOf (const ModulationDestinationGroup& group, int32_t destination) const noexcept;
    static bool readsFirstFrameOnly (int control) noexcept;
    static unsigned long usedFrames (int control, unsigned long frames) noexcept;
    /** Which controls a modulation pass moves: those that act from their first frame only, or
        those that follow every frame. */
    enum class Frames
    {
        first,
        all
    };
    /** Adds an LFO's output to `control`, the control its destination names (controlOf), when that
        control is one of `which`. */
    void modulate (const ModulationDestinationGroup& group, int32_t destination, int control, bool idle, const float* lfoOutput,
                   unsigned long frames, const Controls& controls, Frames which) noexcept;
    /** Adds an LFO's output to `buffer`, which holds `control`. */
    void modulate (const ModulationDestinationGroup& group, int32_t destination, bool idle, const float* lfoOutput, unsigned long frames,
                   float* buffer, int control) noexcept;
    void writeMeter (unsigned long index, unsigned long channel, float value) noexcept;

    ParameterBufferList parameterBuffers;
    ThreeBandsEqualizer equaliser;
    Lfo lfoA;
    Lfo lfoB;
    LfoSettings lfoASettings;
    LfoSettings lfoBSettings;
    static constexpr LfoIndices lfoAIndices{.freeRate = EQ3Parameter::LfoAFreeRate, .amount = EQ3Parameter::LfoAAmount, .phase = EQ3Parameter::LfoAPhase, .offset = EQ3Parameter::LfoAOffset, .meter = EQ3Parameter::LfoAMeter};
    static constexpr LfoIndices lfoBIndices{.freeRate = EQ3Parameter::LfoBFreeRate, .amount = EQ3Parameter::LfoBAmount, .phase = EQ3Parameter::LfoBPhase, .offset = EQ3Parameter::LfoBOffset, .meter = EQ3Parameter::LfoBMeter};

    std::array<Buffer<float>, 2> work;      // each channel's equaliser sum when the main output does not take it; the mix's scratch
    std::array<Buffer<float>, 4> lfoOutput; // LFO A channels 0 and 1, then LFO B channels 0 and 1
    // The last channel processed uses the second set, whose buffers the destinations are bound to
    // (so they show what the editor's displays expect); a first channel of two uses the first.
    // A buffer holds this slice's values only while its control is an LFO's destination, and
    // the crossovers and LFO B's rate only in their first frame, the one that acts.
    std::array<ControlBuffers, 2> controlWork;
    Buffer<float> ones{maxBlockFrames, 1.0f};
    Buffer<float> zeros;
    std::array<Buffer<float>, 6> bandOutput; // low, mid, high of channel 0, then of channel 1

    std::array<std::array<CrossoverConversion, 2>, BufferList::maxChannels> crossoverHz{}; // per channel: low, high
    std::array<std::atomic<float>, 2> modulatedCrossoverHz{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};

    std::array<std::atomic<int32_t>, 3> bandBus{};
    std::atomic<int32_t> lfoADestination{0};
    std::atomic<int32_t> lfoBDestination{0};
    std::vector<std::unique_ptr<ModulationDestinationGroup>> destinationGroups;
};
