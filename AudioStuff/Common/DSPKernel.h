#pragma once

#include "AudioStuff/Common/Math/RandomSource.h"
#include "AudioStuff/Common/Math/Units.h"
#include "AudioStuff/Common/MusicalContextStruct.h"
#include "AudioStuff/Common/Parameters/Parameter.h"
#include "AudioStuff/Common/Parameters/ParameterBufferList.h"
#include "AudioStuff/Common/Parameters/ParameterElement.h"
#include "AudioStuff/Common/Parameters/ParameterList.h"
#include "AudioStuff/Common/TransportStateStruct.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/** The base of every signal-processing kernel. It owns the parameter list, turns UI values from the
    host into DSP values (at once, or as a 20 ms ramp), keeps the feedback slots the editor reads,
    carries the host's musical context and transport, runs the clear-request handshake, owns the
    random generator its signal blocks draw from and draws random parameter sets.

    Construction contract of a concrete kernel: its constructor first builds its parameter list and
    calls allocParameters, creates its signal blocks, and last calls initParameters.

    Threads: process and everything it reaches run on the audio thread. setParameter, getParameter
    and requestClear may be called from any thread at any time, lock-free: a ramped value is handed
    to the audio thread through its ramper (published goal plus change counter, picked up by the
    next bus-0 process), and an immediate value is stored as one atomic word and passed on to
    updateParameter on the calling thread, so a concrete kernel's updateParameter must itself only
    write single atomic words. init and setup run while no block is processed. */
class DSPKernel
{
public:
    /** Sets tempo 120 and a 4/4 signature; no parameters yet. */
    DSPKernel();

    virtual ~DSPKernel();

    DSPKernel (const DSPKernel&) = delete;
    DSPKernel& operator= (const DSPKernel&) = delete;

    //==============================================================================
    /** Resets all signal state (filter memories, LFO phases). Audio thread. */
    virtual void clear() = 0;

    /** Lets a kernel adjust a randomly drawn UI `value` of parameter `index`; `chosen` holds the
        values already drawn in this round by index. Returns `value` by default. */
    virtual float getFineTunedRandomize (const std::map<int, float>& chosen, int index, float value);

    /** The parameter name a modulation destination of this name binds to; the same by default. */
    virtual std::string destinationNameToParameter (std::string name);

    /** Prepares the signal blocks after init; nothing by default. */
    virtual void setup();

    /** Silences every sounding note; nothing by default. */
    virtual void midiPanic();

    /** Renders `frames` (at most maxBlockFrames) frames from `offset` of the host buffers on output `bus`
        (0 = main). The base part honours a pending clear request and, on bus 0, starts the ramps
        toward values handed over since the last block; every concrete process calls it first. */
    virtual void process (unsigned long frames, unsigned long offset, long bus);

    /** Handles one MIDI channel message (status and two data bytes); nothing by default. */
    virtual void handleMIDIEvent (unsigned char* message, long long eventTime, long long sampleOffset);

    /** Applies the UI `value` of an immediate (NoRamp) parameter. Runs on the thread that set the
        value: write only single atomic words that process reads. */
    virtual void updateParameter (unsigned long index, float value) = 0;

    /** Latency in frames; 0 by default. */
    virtual long getLatency();

    /** Sets parameter `index` to the UI value `value` directly, ramping over at least rampFrames
        frames (see setParameter for the conversion). Throws std::out_of_range for an index outside
        the list and std::invalid_argument for a UI-only entry. Audio thread, or before processing
        starts. */
    virtual void startRamp (unsigned long index, float value, unsigned long frames);

    //==============================================================================
    /** Takes `list` and allocates the feedback slots and flag cells; binds the destinations of
        every destination-selector parameter to the parameters of the same names. Aborts when an
        index of the list is empty. Does nothing (dropping `list`) when already done. */
    void allocParameters (std::unique_ptr<ParameterList> list);

    /** Applies every DSP parameter's default at once. Does nothing when already done. */
    void initParameters();

    /** Prepares for `numChannels` channels at `newSampleRate`: the signal generator is seeded (see
        setRandomSeed), the ramp length becomes 20 ms, and values set before are applied at once.
        Aborts when the construction contract was broken. */
    void init (int numChannels, double newSampleRate);

    /** Sets parameter `index` to the UI value `value`, converted by the parameter
        (Parameter::convertValueForDSP). Immediate parameters: stored at once, then
        updateParameter (index, Parameter::convertValueForKernel): the value itself, or the rate
        numerator / denominator for a SyncRateParameter. Ramped parameters: ramped to over
        rampFrames frames from the next block on (at once before init, and in the block that takes
        a requested clear). Any thread, lock-free.
        Throws like startRamp. */
    void setParameter (unsigned long index, float value);

    /** The UI value last set for parameter `index` (not the value a ramp has reached). Any thread. */
    [[nodiscard]] float getParameter (unsigned long index) const;

    /** The parameter list. */
    [[nodiscard]] ParameterList* getParameters() const noexcept { return parameters.get(); }

    /** Seeds the generator of the signal blocks with `seed` now and at every init after, so that
        their random draws repeat; without a seed, init seeds it from the clock. While no block is
        processed. */
    void setRandomSeed (std::optional<unsigned int> seed) noexcept;

    /** Zeroes the hand-over counters of every ramper. Audio thread. */
    void reset();

    /** Asks the next process call to clear the signal state first and to take the values handed
        over until then at once, without a ramp, so that a whole new state is in effect from that
        block's first frame. Any thread. */
    void requestClear() noexcept;

    /** Draws a random UI value for every DSP parameter the list does not mark unrandomisable, in
        list order, and requests a clear. The caller applies the values. Message thread. */
    std::vector<std::pair<Parameter*, float>> randomize();

    /** Copies the first frame of each modulated parameter's values into its feedback slot (as a
        0..1 position unless RawFeedback) and raises the modulation-display flags. Audio thread. */
    void fillModulationFeedbacks (ParameterBufferList* buffers, const std::vector<ParameterElement>& modulated);

    //==============================================================================
    [[nodiscard]] uint64_t getRampFrames() const noexcept { return rampFrames; }
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }
    [[nodiscard]] int32_t getChannels() const noexcept { return channels; }
    [[nodiscard]] float getNyquist() const noexcept { return nyquist; }
    [[nodiscard]] float getInverseNyquist() const noexcept { return inverseNyquist; }

    //==============================================================================
    /** Host tempo and position, written by the processor before each block. */
    MusicalContextStruct musicalContext;

    /** Host transport, written by the processor before each block. */
    TransportStateStruct transportState;

    /** Per parameter index, an array of feedbackSize floats, or null. Written on the audio thread,
        read by the editor's timers (use std::atomic_ref on both sides). The addresses never change
        after allocParameters. */
    std::vector<std::unique_ptr<float[]>> feedbackSlots;

    /** Per parameter index, a flag raised while the parameter is modulated; like the slots. */
    std::vector<std::unique_ptr<bool>> modulationDisplayFlags;

    /** Gate of fillModulationFeedbacks; switched off when the editor closes. */
    std::atomic<bool> feedbackEnabled{true};

protected:
    /** The generator of the signal blocks (sample-and-hold LFOs): the audio thread's alone. */
    [[nodiscard]] RandomSource& getSignalRandom() noexcept { return signalRandom; }

    /** A position in 0..1 for randomize, from the message thread's own generator. */
    [[nodiscard]] float randomPosition() noexcept;

    float inverseNyquist = 0.0f;
    float nyquist = 0.0f;
    uint64_t rampFrames = 0;
    double sampleRate = Units::defaultSampleRate;
    int32_t channels = 2;

private:
    Parameter& dspParameterAt (unsigned long index) const;
    void bindDestinations (ModulationDestinationGroup& group);
    void setImmediate (unsigned long index, Parameter& parameter, float value);

    std::unique_ptr<ParameterList> parameters;
    bool parametersAllocated = false;
    bool parametersInitialised = false;
    std::atomic<bool> clearRequested{false};
    RandomSource signalRandom;
    RandomSource randomizeRandom;
    std::optional<unsigned int> signalSeed;
};
