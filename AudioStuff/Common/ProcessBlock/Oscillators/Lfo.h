#pragma once

#include "AudioStuff/Common/Math/Accelerate/Buffer.h"
#include "AudioStuff/Common/Math/RandomSource.h"
#include "AudioStuff/Common/Math/Units.h"
#include "AudioStuff/Common/MusicalContextStruct.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadFilter.h"
#include "AudioStuff/Common/ProcessBlock/ProcessBlock.h"
#include "AudioStuff/Common/TransportStateStruct.h"

#include <cstdint>

/** A low-frequency oscillator that writes one control value per frame for one channel at a time.
    It runs free at a rate in Hz, free with a retrigger input, or locked to the host's tempo and
    song position; six shapes; a stereo phase between channel 0 and the other channels; an optional
    amount; an optional 100 Hz smoothing low-pass. Output spans -1..1 times the amount factor.

    Per block: processContext once, then process for channel 0 before the other channels (they
    reuse channel 0's free-running phase ramp). Audio thread only, except construction and init. */
class Lfo : public ProcessBlock
{
public:
    /** Waveforms. The free-running sine and triangle start a cycle at -1. */
    enum class Shape : std::int32_t
    {
        Sine = 0,
        Triangle = 1,
        SawUp = 2,
        SawDown = 3,
        Square = 4,
        SampleAndHold = 5
    };

    /** Timing sources. Synced falls back to running free at the tempo's rate while the host is stopped. */
    enum class Mode : std::int32_t
    {
        Free = 0,
        Synced = 1,
        Retrigger = 2
    };

    /** Per-frame inputs of a call; each may be null. */
    struct LfoParameters
    {
        /** Free rate in Hz; only the first frame is read. Null reads as 0, which the rate floor lifts. */
        const float* rate = nullptr;

        /** Cycle offset in percent, per frame; used only while synced and playing. */
        const float* offset = nullptr;

        /** Stereo phase in cycles, -0.5..0.5. Its first frame chooses which side is shifted. */
        const float* phase = nullptr;

        /** Output amount in percent, per frame; null means 100 %. */
        const float* amount = nullptr;
    };

    /** Sine, free mode, amount squared, random draws on, no smoothing, 1 whole note per synced cycle. */
    Lfo();

    /** Stores the channel count and rate, resets the free phase and prepares the smoother for the
        same channels and rate. Allocates: not for the audio thread. */
    void init (int numChannels, double newSampleRate) override;

    /** Puts the LFO back as init leaves it: the free-running phase at 0, no held random value (the
        next free-mode block draws one at once) and the smoother's memories empty. */
    void clear() override;

    /** Slowest and fastest tempo, in beats per minute, that the LFO follows; a host tempo beyond
        is taken as the nearest of the two. */
    static constexpr double minimumTempo = 1.0e-3;
    static constexpr double maximumTempo = 1.0e6;

    /** Takes the host's tempo, metre, song position and transport for the block that starts
        `offsetFrames` after the host position. Call once per block before process. The song
        position may be any number: it is reduced to the cycle in double precision. */
    void processContext (MusicalContextStruct context, TransportStateStruct transport, unsigned long offsetFrames) noexcept;

    /** Writes `frames` values (at most maxBlockFrames; more abort as a broken contract) for
        `channel` (0 or 1, below the channel count). `trigger` is read in Retrigger mode only: a
        non-zero frame restarts the cycle there; null means no retrigger. */
    void process (float* output, unsigned long frames, unsigned long channel, LfoParameters parameters, const float* trigger);

    /** The same as process for channel 0 into `left` with `leftParameters`, then for channel 1
        into `right` with `rightParameters`, bit for bit, without retrigger; the smoother runs
        both channels interleaved. Needs two channels. */
    void processStereo (float* left, float* right, unsigned long frames, LfoParameters leftParameters, LfoParameters rightParameters);

    /** processStereo in two parts, so that the smoothing of all but the first frame can run
        alongside other work. beginStereo writes both channels' outputs, smooths their first
        frame and lends the two smoother sections, from frame 1 on, to lanes `firstLane` and
        `firstLane` + 1 of `rest` (whose count then covers them). It returns false when nothing
        is left to run (no frames, or smoothing off: then everything is done). Once `rest` has
        run over the frames, finishStereo completes the call; the outputs are then what
        processStereo writes, bit for bit. Needs two channels. */
    bool beginStereo (float* left, float* right, unsigned long frames, LfoParameters leftParameters, LfoParameters rightParameters, BiquadSideChain& rest,
                      int firstLane);
    void finishStereo();

    /** Advances over `frames` frames whose output nobody reads, for channels 0 up to
        `numChannels` - 1 (at most 2) with their parameters: the free phase, the random draws and
        the synced sample-and-hold move on exactly as process would move them, but no output is
        shaped and the smoother does not run. It restarts settled on the next value it is given,
        as if it had long been fed that value. At most maxBlockFrames frames, as process. */
    void skip (unsigned long frames, unsigned long numChannels, const LfoParameters (&parameters)[2]);

    /** Sets the waveform. */
    void setShape (Shape newShape) noexcept { shape = newShape; }

    /** The waveform. */
    [[nodiscard]] Shape getShape() const noexcept { return shape; }

    /** Sets the timing source. */
    void setMode (Mode newMode) noexcept { mode = newMode; }

    /** The timing source. */
    [[nodiscard]] Mode getMode() const noexcept { return mode; }

    /** Sets the synced cycle length in whole notes (0.25 is one beat in 4/4). */
    void setSyncLength (float wholeNotes) noexcept { syncLength = wholeNotes; }

    /** The synced cycle length in whole notes. */
    [[nodiscard]] float getSyncLength() const noexcept { return syncLength; }

    /** Runs the 100 Hz smoothing low-pass on the output when true. */
    void setSmoothingEnabled (bool shouldSmooth) noexcept { smoothingEnabled = shouldSmooth; }

    /** Squares the amount factor before applying it when true (50 % then scales by 0.25). */
    void setSquareAmount (bool shouldSquare) noexcept { squareAmount = shouldSquare; }

    /** Runs the free-mode random draws of the sample-and-hold shape when true. */
    void setRandomDrawEnabled (bool shouldDraw) noexcept { randomDrawEnabled = shouldDraw; }

    /** Draws the sample-and-hold values from `source` (which must outlive this LFO's processing)
        instead of the LFO's own generator, so that several LFOs can share one sequence. */
    void useRandomSource (RandomSource& source) noexcept { random = &source; }

    /** The generator the sample-and-hold values come from. */
    [[nodiscard]] RandomSource& getRandomSource() const noexcept { return *random; }

    /** The slowest free rate in Hz until setMinimumRate changes it. */
    static constexpr float defaultMinimumRateHz = 0.01f;

    /** Sets the lowest free rate in Hz. */
    void setMinimumRate (float rateHz) noexcept { minimumRate = rateHz; }

private:
    void processSynced (float* output, unsigned long frames, unsigned long channel, const LfoParameters& p) noexcept;
    void processFree (float* output, unsigned long frames, unsigned long channel, const LfoParameters& p, const float* trigger) noexcept;
    float freePeriodMs (const LfoParameters& p) const noexcept;
    void drawRandomValues (unsigned long frames, float periodMs, const LfoParameters& p, const float* trigger) noexcept;
    void advancePhase (unsigned long frames, float periodMs) noexcept;
    void settleSmoother (unsigned long channel, const float* input, unsigned long frames);
    void makePhaseRamp (float* output, unsigned long frames, float periodMs, const float* trigger) noexcept;
    void shapeFreePhase (float* output, unsigned long frames, unsigned long channel) noexcept;
    void processUnsmoothed (float* output, unsigned long frames, unsigned long channel, const LfoParameters& p, const float* trigger);
    void applyAmount (float* output, unsigned long frames, const float* amount) noexcept;
    float randomValue() noexcept;

    float phaseAccumulator = 0.0f; // free-running phase in cycles, 0..1
    Buffer<float> sharedOutput;    // channel 0's unshifted free phase ramp of this block
    Buffer<float> amountBuffer;    // per-frame output gain
    Buffer<float> scratch;         // work buffer of the triangle
    float elapsedMs = longAgoMs;   // time since the last free-mode random draw
    float randomA = 0.0f;          // free-mode held value of channel 0
    float randomB = 0.0f;          // free-mode held value of the other channels
    double startBeat = 0.0;        // numeratorWhole + host quarter-note position of the block start
    double beatsPerSecond = 2.0;   // from the host tempo
    bool wasAboveHalf[2] = {};     // synced sample-and-hold: the cycle is in its second half
    float heldValue[2] = {};       // synced sample-and-hold: the value held per channel
    bool isPlaying = false;
    float tempo = static_cast<float> (Units::defaultTempo);
    float beatsPerWholeNote = 4.0f;
    float syncLength = 1.0f;
    std::int64_t numeratorWhole = 4;
    BiquadFilter smoother{BiquadFilterType::LowPass, 1, 1};
    Shape shape = Shape::Sine;
    Mode mode = Mode::Free;
    bool smoothingEnabled = false;
    bool squareAmount = true;
    bool randomDrawEnabled = true;
    bool smootherUnsettled = false; // skipped blocks left the smoother behind the signal
    RandomSource ownRandom;
    RandomSource* random = &ownRandom;

    /** What channel 0 of the block computed while synced (its values are in sharedOutput). */
    struct SyncedChannel
    {
        unsigned long frames = 0;
        const float* offset = nullptr;
        float lagBeats = 0.0f;
    };
    SyncedChannel syncedFirstChannel; // frames 0 when channel 0 did not run synced this block
    float minimumRate = defaultMinimumRateHz;

    /** Long before any block: the first free-mode block draws a random value at once. */
    static constexpr float longAgoMs = 99999.0f;
};
