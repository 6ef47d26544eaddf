/*
 * Implements the kernel base around the parameter list it owns. Host UI values are turned into
 * immediate stores or ramps, and the audio thread's process call consumes a pending clear and, on
 * bus 0, starts pending ramps. Construction runs allocParameters, which sizes the per-index
 * feedback slots and flag cells and binds modulation destinations by name, then initParameters,
 * which applies the defaults. init checks that both ran, then seeds the signal generator and
 * derives the Nyquist values and the 20 ms ramp length. randomize and the feedback path read each
 * parameter's range, unit and conversion functions from the same list.
 */
#include "AudioStuff/Common/DSPKernel.h"

#include "AudioStuff/Common/ContractCheck.h"
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Units.h"
#include "AudioStuff/Common/NumberText.h"
#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

// The randomize generator is seeded from the clock only here, so random parameter sets differ from
// run to run even when setRandomSeed fixes the signal generator.
DSPKernel::DSPKernel()
{
    musicalContext.tempo = Units::defaultTempo;
    musicalContext.timeSignatureNumerator = Units::defaultBeatsPerBar;
    musicalContext.timeSignatureDenominator = 4;
    randomizeRandom.seedFromClock();
}

DSPKernel::~DSPKernel() = default;

//==============================================================================
float DSPKernel::getFineTunedRandomize (const std::map<int, float>&, int, float value)
{
    return value;
}

std::string DSPKernel::destinationNameToParameter (std::string name)
{
    return name;
}

void DSPKernel::setup()
{
}

void DSPKernel::midiPanic()
{
}

// The base ignores frames and offset; a concrete process calls it first so that the clear and the
// ramp hand-over happen before any signal work of the block.
void DSPKernel::process (unsigned long, unsigned long, long bus)
{
    // Taken before clearing, so that a request arriving during clear() is kept for the next block.
    // Mostly there is none: a plain load spares every bus call a locked exchange.
    if (clearRequested.load (std::memory_order_relaxed) && clearRequested.exchange (false, std::memory_order_acq_rel))
    {
        clear();

        // A whole new state (a preset, a host program, a restored state) plays from this block's
        // first frame: the values handed over with it jump instead of ramping.
        for (auto* parameter : parameters->getDSPParameters())
            parameter->prepare (0);
    }

    // Only the bus-0 call hands values over, so a block rendered on several buses starts its ramps
    // once rather than once per bus.
    if (bus == 0)
        parameters->prepareParameters();
}

void DSPKernel::handleMIDIEvent (unsigned char*, long long, long long)
{
}

long DSPKernel::getLatency()
{
    return 0;
}

// The ramp runs over the larger of the request and rampFrames: asking for 100 frames at 44.1 kHz
// still ramps over 881. Before init rampFrames is 0, so the requested length stands.
void DSPKernel::startRamp (unsigned long index, float value, unsigned long frames)
{
    auto& parameter = dspParameterAt (index);
    if (parameter.hasFlag (ParameterFlags::NoRamp))
        setImmediate (index, parameter, value);
    else
        parameter.setValue (parameter.convertValueForDSP (value), std::max<unsigned long> (frames, rampFrames));
}

//==============================================================================
void DSPKernel::allocParameters (std::unique_ptr<ParameterList> list)
{
    // A second call keeps the first list and destroys `list` on return, so slot and flag addresses
    // handed out earlier stay valid.
    if (parametersAllocated)
        return;

    parameters = std::move (list);
    const auto& entries = parameters->getEntries();
    // Both vectors cover every entry of the list, UI-only ones included, so a parameter's index
    // addresses them directly.
    feedbackSlots.resize (entries.size());
    modulationDisplayFlags.resize (entries.size());
    // A std::vector<bool> packs bits that std::atomic_ref cannot address; one heap bool per index
    // gives each flag its own stable address.
    for (auto& flag : modulationDisplayFlags)
        flag = std::make_unique<bool> (false);

    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto* parameter = entries[i].get();
        checkContract (parameter != nullptr, "DSPKernel::allocParameters: every index of the parameter list holds a parameter");

        // Entries with a feedbackSize of 0 keep a null slot, which fillModulationFeedbacks skips.
        if (parameter->feedbackSize >= 1)
            feedbackSlots[i] = std::make_unique<float[]> (static_cast<std::size_t> (parameter->feedbackSize));
    }

    for (const auto* selector : parameters->getDSPParameters())
        if (selector->destinationGroup != nullptr)
            bindDestinations (*selector->destinationGroup);

    parametersAllocated = true;
}

void DSPKernel::initParameters()
{
    // Without allocParameters there is no list, so this returns quietly; init's contract check
    // then aborts.
    if (parametersInitialised || parameters == nullptr)
        return;

    for (auto* parameter : parameters->getDSPParameters())
    {
        // rampFrames is still 0 before init, so each default takes effect at once instead of
        // ramping.
        startRamp (static_cast<unsigned long> (parameter->index), parameter->defaultValue, rampFrames);
        parameter->init();
    }

    parametersInitialised = true;
}

void DSPKernel::init (int numChannels, double newSampleRate)
{
    checkContract (parametersAllocated && parametersInitialised,
                   "DSPKernel::init: a kernel's constructor calls allocParameters first and initParameters last");

    // A stored seed makes every init restart the same signal sequence; otherwise each init draws a
    // fresh clock seed.
    if (signalSeed.has_value())
        signalRandom.seed (*signalSeed);
    else
        signalRandom.seedFromClock();
    channels = numChannels;
    // The rate keeps only float precision: 44100 stays exact, but digits beyond a float's
    // precision are lost.
    sampleRate = static_cast<double> (static_cast<float> (newSampleRate));

    const auto half = static_cast<float> (sampleRate) * 0.5f;
    // The inverse is recomputed only when the half-rate changes: at 48 kHz, nyquist is 24000 and
    // inverseNyquist 1/24000.
    if (half != nyquist)
    {
        nyquist = half;
        inverseNyquist = 1.0f / half;
    }

    // Values set while no block was processed take effect at once, as they would have before init.
    for (auto* parameter : parameters->getDSPParameters())
        parameter->prepare (0);

    // 20 ms, with the factor in single precision: 881 frames at 44.1 kHz, 959 at 48 kHz.
    constexpr float rampSeconds = 0.02f;
    rampFrames = static_cast<uint64_t> (std::floor (sampleRate * static_cast<double> (rampSeconds)));
    // The list receives the same ramp length in the same call, so both always agree.
    parameters->rampFrames = rampFrames;
}

void DSPKernel::setParameter (unsigned long index, float value)
{
    auto& parameter = dspParameterAt (index);
    // Unlike startRamp, the ramped branch only publishes a request, so the audio thread decides
    // when the ramp starts and uses rampFrames as its length.
    if (parameter.hasFlag (ParameterFlags::NoRamp))
        setImmediate (index, parameter, value);
    else
        parameter.requestValue (parameter.convertValueForDSP (value));
}

float DSPKernel::getParameter (unsigned long index) const
{
    // Because this reads the requested value, it returns the new value right after setParameter,
    // even while the audio thread is still ramping toward it.
    return dspParameterAt (index).getRequestedUIValue();
}

void DSPKernel::setRandomSeed (std::optional<unsigned int> seed) noexcept
{
    // An empty optional only clears the stored seed; the current sequence keeps running until the
    // next init reseeds it from the clock.
    signalSeed = seed;
    if (seed.has_value())
        signalRandom.seed (*seed);
}

float DSPKernel::randomPosition() noexcept
{
    return static_cast<float> (randomizeRandom.next()) * static_cast<float> (1.0 / Units::twoToThe31);
}

void DSPKernel::reset()
{
    for (auto* parameter : parameters->getDSPParameters())
        parameter->reset();
}

void DSPKernel::requestClear() noexcept
{
    clearRequested.store (true, std::memory_order_release);
}

std::vector<std::pair<Parameter*, float>> DSPKernel::randomize()
{
    // The clear is requested before the values exist; the caller must apply them before the next
    // process call takes the clear, or they will ramp.
    requestClear();

    const auto unrandomizable = parameters->getUnrandomizable();
    std::map<int, float> chosen;
    std::vector<std::pair<Parameter*, float>> result;

    for (auto* parameter : parameters->getDSPParameters())
    {
        const auto index = static_cast<uint64_t> (parameter->index);
        if (std::find (unrandomizable.begin(), unrandomizable.end(), index) != unrandomizable.end())
            continue;

        float value;
        if (parameter->unit == ParameterUnit::OnOff)
        {
            // On for the draws above 500 of 0..999: a little under half the time.
            constexpr uint32_t switchDraws = 1000, highestOffDraw = 500;
            value = randomizeRandom.next() % switchDraws > highestOffDraw ? 1.0f : 0.0f;
        }
        else
        {
            // A position of 0.5 on a linear range of 20..20000 becomes 10010; fromNormalised
            // replaces this mapping when the parameter has one.
            value = randomPosition();
            if (parameter->fromNormalised != nullptr)
                parameter->fromNormalised (parameter->min, parameter->max, &value, 1);
            else
                value = parameter->min + value * (parameter->max - parameter->min);

            // std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
            if (parameter->unit == ParameterUnit::Integer)
                value = std::round (value);
        }

        // The hook sees the final values of the parameters earlier in list order, because chosen
        // is filled only after it returns.
        value = getFineTunedRandomize (chosen, parameter->index, value);
        chosen[parameter->index] = value;
        result.emplace_back (parameter, value);
    }

    return result;
}

void DSPKernel::fillModulationFeedbacks (ParameterBufferList* buffers, const std::vector<ParameterElement>& modulated)
{
    if (! feedbackEnabled.load (std::memory_order_relaxed))
        return;

    for (const auto& element : modulated)
    {
        // Indices beyond the list or without a slot are skipped, which keeps the slot and flag
        // writes below in bounds.
        if (element.index >= feedbackSlots.size() || feedbackSlots[element.index] == nullptr)
            continue;

        const auto* parameter = parameters->getDSPParameter (element.index);
        const auto* values = buffers->getBuffer (0, element.index);
        if (parameter == nullptr || values == nullptr)
            continue;

        // The flag copies ShowModulation, so it is lowered again for a modulated parameter that
        // does not show modulation.
        std::atomic_ref<bool> (*modulationDisplayFlags[element.index]).store (parameter->hasFlag (ParameterFlags::ShowModulation), std::memory_order_relaxed);

        auto v = parameter->convertValueForUI (buffers->getModulatedValue (element, 0));
        // Normalised unless RawFeedback: on a linear range of 0..10, a UI value of 2.5 is stored
        // as 0.25.
        if (! parameter->hasFlag (ParameterFlags::RawFeedback))
        {
            if (parameter->toNormalised != nullptr)
                parameter->toNormalised (parameter->min, parameter->max, &v, 1);
            else
                v = (v - parameter->min) / (parameter->max - parameter->min);
        }

        // Only the slot's first float is written, whatever feedbackSize allocated.
        std::atomic_ref<float> (feedbackSlots[element.index][0]).store (v, std::memory_order_relaxed);
    }

    // Each destination selector raises the flag of the parameter its current UI value selects,
    // using that value as an index into its group's destinations.
    for (const auto* parameter : parameters->getDSPParameters())
    {
        if (parameter->destinationGroup == nullptr)
            continue;

        const auto& destination = parameter->destinationGroup->destinations.at (static_cast<std::size_t> (parameter->getUIValue()));
        if (destination.parameter != nullptr)
            std::atomic_ref<bool> (*modulationDisplayFlags[static_cast<std::size_t> (destination.parameter->index)]).store (true, std::memory_order_relaxed);
    }
}

//==============================================================================
void DSPKernel::bindDestinations (ModulationDestinationGroup& group)
{
    for (auto& destination : group.destinations)
    {
        const auto wanted = destinationNameToParameter (destination.name);
        for (auto* candidate : parameters->getDSPParameters())
        {
            // The first parameter with the matching name wins; with no match the destination's
            // parameter is left as it was.
            if (candidate->name == wanted)
            {
                destination.parameter = candidate;
                break;
            }
        }
    }
}

Parameter& DSPKernel::dspParameterAt (unsigned long index) const
{
    // A null result means the index holds no DSP parameter; the exception message carries the
    // index.
    auto* parameter = parameters->getDSPParameter (index);
    if (parameter == nullptr)
        throw std::invalid_argument ("entry " + NumberText::integer (index) + " is not a DSP parameter");
    return *parameter;
}

void DSPKernel::setImmediate (unsigned long index, Parameter& parameter, float value)
{
    // Zero frames makes the store immediate; the stored DSP value and the UI value then yield the
    // kernel value that updateParameter receives on this thread.
    const auto stored = parameter.setValue (parameter.convertValueForDSP (value), 0);
    updateParameter (index, parameter.convertValueForKernel (value, stored));
}
