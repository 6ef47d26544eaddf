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
#include <span>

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

    /** Restarts both LFOs at their phase; the filters keep their memories. */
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
    [[nodiscard]] int32_t getLfoADestination() const noexcept { return lanes[0].destination.load (std::memory_order_relaxed); }
    [[nodiscard]] int32_t getLfoBDestination() const noexcept { return lanes[1].destination.load (std::memory_order_relaxed); }

    /** The low and the high crossover in Hz that channel 0's filters took in the last bus-0 call:
        the parameter with its modulation, within the kernel's limits. On the processing thread,
        between calls. */
    [[nodiscard]] float getLowCrossoverHz() const noexcept { return channelBands[0].crossoverHz[lowFrequencyControl].lastHz; }
    [[nodiscard]] float getHighCrossoverHz() const noexcept { return channelBands[0].crossoverHz[highFrequencyControl].lastHz; }

    /** The two LFOs; their settings follow the parameters from the next bus-0 call (or setup) on. */
    [[nodiscard]] const Lfo& getLfoA() const noexcept { return lanes[0].lfo; }
    [[nodiscard]] const Lfo& getLfoB() const noexcept { return lanes[1].lfo; }

    /** The kernel's destination groups: LFO A's (8 destinations) and LFO B's (6), with their work
        buffers bound. */
    [[nodiscard]] const ModulationDestinationGroup& getDestinationGroup (int lfo) const noexcept { return *lanes[static_cast<std::size_t> (lfo)].group; }

private:
    static constexpr std::size_t maxChannels = BufferList::maxChannels;

    /** The bands the equaliser splits a channel into: low, mid, high. */
    static constexpr std::size_t bandCount = 3;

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

    /** What one channel reads for each control: its own copy or the parameter buffer. */
    using Controls = std::array<float*, controlCount>;

    /** The control a destination moves, or controlCount for "None"; `destination` is one of the choices. */
    static Control controlOf (EQ3Parameter::Destination destination) noexcept;
    /** True for the controls that act from their first frame only: the crossovers (the filters
        take their coefficients from it) and LFO B's rate (the LFO its period). */
    static bool readsFirstFrameOnly (Control control) noexcept;
    static unsigned long usedFrames (Control control, unsigned long frames) noexcept;

    /** Which controls a modulation pass moves: those that act from their first frame only, or
        those that follow every frame. */
    enum class Frames
    {
        first,
        all
    };

    /** The settings of one LFO that immediate parameters change, handed to the audio thread. */
    struct LfoSettings
    {
        std::atomic<int32_t> mode{static_cast<int32_t> (Lfo::Mode::Synced)};
        std::atomic<int32_t> shape{0};
        std::atomic<float> syncLength{1.0f};

        void applyTo (Lfo& lfo) const noexcept;
    };

    /** One of the two LFOs with what is its own: its parameters and destination group, the
        settings and destination that updateParameter hands over, its output per channel, and what
        it does in the current main-bus slice. An earlier lane can move a later lane's rate and
        amount, which the later one then reads from its channels' controls. */
    struct LfoLane
    {
        LfoLane (const EQ3Parameter::LfoIndices& parameterIndices, std::unique_ptr<ModulationDestinationGroup> destinationGroup, Control rate, Control amount);

        /** Stores the immediate parameter `index` of this LFO from its rounded UI value; false
            when `index` is none of this LFO's. Any thread. */
        bool update (unsigned long index, int32_t value) noexcept;

        /** Adds the slice's output to `buffer`, which holds the control it moves. */
        void modulate (const float* lfoOutput, unsigned long frames, float* buffer) const noexcept;
        /** Adds the slice's output to the control it moves, when that control is one of `which`. */
        void modulate (const float* lfoOutput, unsigned long frames, const Controls& controls, Frames which) const noexcept;

        const EQ3Parameter::LfoIndices indices;
        const std::unique_ptr<ModulationDestinationGroup> group;
        // The controls that carry this LFO's rate and amount, or controlCount where it reads the
        // parameter buffers.
        const Control rateControl;
        const Control amountControl;

        Lfo lfo;
        LfoSettings settings;
        std::atomic<int32_t> destination{0};
        std::array<Buffer<float>, maxChannels> output;

        // The current main-bus slice.
        int32_t chosen = 0;                          // the destination, read once
        Control target = controlCount;               // the control it moves
        bool idle = false;                           // amount 0 over the slice: the LFO only keeps time
        bool smoothingPending = false;               // its stereo call waits for the split
        Lfo::LfoParameters parameters[maxChannels];  // a C array, as Lfo::skip takes it
        std::array<float, maxChannels> firstFrame{}; // the first output frame times the amount
    };

    /** A crossover from the note domain to Hz, clamped to 20 Hz..limit; the last conversion is
        remembered, since a crossover mostly holds from slice to slice. */
    struct CrossoverConversion
    {
        float lastNote = std::numeric_limits<float>::quiet_NaN(); // matches no note until set
        float lastHz = 0.0f;

        float convert (float note, float limit) noexcept;
    };

    /** What the kernel keeps of one channel between calls. */
    struct ChannelBands
    {
        std::array<Buffer<float>, bandCount> bands;          // low, mid, high of the last bus-0 call
        Buffer<float> sum;                                   // the equaliser's sum when the main output does not take it; the mix's scratch
        std::array<CrossoverConversion, 2> crossoverHz = {}; // low, high

        ThreeBandsEqualizer::BandOutputs bandOutputs() noexcept;
    };

    /** What one channel reads in a main-bus slice. */
    struct ChannelSlice
    {
        const float* input = nullptr;
        Controls controls = {};
        ThreeBandsEqualizerParameters equaliserControls;
    };

    /** What the steps of one main-bus slice share. */
    struct MainSlice
    {
        unsigned long frames = 0;
        unsigned long offset = 0;
        std::size_t numChannels = 0;
        std::array<ChannelSlice, maxChannels> channel;
        BiquadSideChain smoothing; // the LFOs' smoothing, run in the split's steps
    };

    void processAuxiliaryBus (unsigned long frames, unsigned long offset, long bus);
    void processMainBus (unsigned long frames, unsigned long offset);
    /** Reports in each crossover's feedback slot where the LFOs have taken it, in Hz as channel
        0's filters took it (NaN for one no LFO moves). */
    void publishModulatedCrossovers (const MainSlice& slice) noexcept;
    /** Points every channel at its input and its controls: its own copies of those that change
        within the slice, the parameter buffers for the others. */
    void prepareControls (MainSlice& slice);
    /** Whether the LFO idles, and its parameters for the slice. */
    void prepareLane (LfoLane& lane, const MainSlice& slice);
    /** Runs the LFO (its smoothing left to the split on two channels), writes its meter and
        applies its first frame to the controls that act from the first frame. */
    void startLane (LfoLane& lane, MainSlice& slice);
    /** The crossovers in Hz and the equaliser's controls of every channel. */
    void prepareEqualiser (MainSlice& slice);
    /** Splits both channels into bands, with the LFOs' smoothing alongside. Two channels only. */
    void splitBands (MainSlice& slice);
    /** Applies the LFO's output to the controls that follow every frame. */
    void modulateEveryFrame (LfoLane& lane, MainSlice& slice);
    /** Applies the gains and writes the main output. */
    void writeMainOutput (MainSlice& slice);
    /** Writes channel c of the main output: the bands routed there, each times 1 - its mute. */
    void mixMainOutput (unsigned long frames, unsigned long offset, std::size_t c);

    /** The lanes that run before `lane`: only they can move its rate or amount. */
    std::span<const LfoLane> lanesBefore (const LfoLane& lane) const noexcept;
    /** True when a lane before `lane` moves `control` (an active one only, if `activeOnly`). */
    bool isMovedBefore (const LfoLane& lane, Control control, bool activeOnly) const noexcept;
    /** The lane's amount on channel c in the first frame, as the per-frame pass works it out. */
    float firstFrameAmount (const LfoLane& lane, const MainSlice& slice, std::size_t c) noexcept;
    /** True when parameter `index` is 0 over the slice's `frames` frames (at least one). */
    bool holdsZero (unsigned long index, unsigned long frames);
    /** Stores `value` in entry `channel` of parameter `index`'s feedback slot (the editor reads
        the slots on its own timer). */
    void writeFeedback (unsigned long index, unsigned long channel, float value) noexcept;

    ParameterBufferList parameterBuffers;
    ThreeBandsEqualizer equaliser;
    std::array<LfoLane, 2> lanes; // LFO A, then LFO B, in the order they run

    // The last channel processed uses the second set, whose buffers the destinations are bound to
    // (so they show what the editor's displays expect); a first channel of two uses the first.
    // A buffer holds this slice's values only while its control is an LFO's destination, and
    // the crossovers and LFO B's rate only in their first frame, the one that acts.
    std::array<ControlBuffers, 2> controlWork;
    Buffer<float> ones{maxBlockFrames, 1.0f};
    Buffer<float> zeros;
    std::array<ChannelBands, maxChannels> channelBands;

    std::array<std::atomic<int32_t>, bandCount> bandBus{};
};
