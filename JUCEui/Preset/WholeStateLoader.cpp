#include "JUCEui/Preset/WholeStateLoader.h"

#include "JUCEui/Preset/PresetManager.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
constexpr int indexBits = 16;
constexpr std::uint64_t indexMask = (std::uint64_t{1} << indexBits) - 1;
} // namespace

WholeStateLoader::WholeStateLoader (PresetManager& presetManager)
    : presets (presetManager)
{
}

WholeStateLoader::~WholeStateLoader()
{
    stop();
}

void WholeStateLoader::start()
{
    for (const auto& preset : presets.getPresets())
    {
        if (preset->isUser())
            continue;

        programPresets.push_back (preset.get());
        programNames.push_back (preset->name);
    }

    // The request word keeps the index in its low bits.
    jassert (programPresets.size() <= indexMask);
    followLoadedPreset();
    worker = std::thread ([this]
                          { runWorker(); });
}

void WholeStateLoader::stop()
{
    stopping = true;
    wakeWorker.release();

    if (worker.joinable())
        worker.join();
}

//==============================================================================
WholeStateLoader::Hold WholeStateLoader::hold()
{
    return Hold (lock);
}

WholeStateLoader::Hold WholeStateLoader::holdAsLatest()
{
    auto held = hold();
    countAsLatest();
    return held;
}

void WholeStateLoader::countAsLatest() noexcept
{
    latest.fetch_add (1, std::memory_order_acq_rel);
}

bool WholeStateLoader::loadPreset (Preset* preset)
{
    if (preset == nullptr)
        return false;

    const auto held = holdAsLatest();
    return loadHeld (preset);
}

bool WholeStateLoader::selectPresetNamed (const juce::String& name, bool load)
{
    const auto held = hold();
    auto* found = presets.findPreset (name);

    if (found == nullptr)
        return false;

    if (load)
    {
        countAsLatest();
        loadHeld (found);
        return true;
    }

    presets.selectedPreset = found;
    presets.setLoadedPreset (found);
    followLoadedPreset();
    return true;
}

void WholeStateLoader::selectProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, getNumPrograms()))
        return;

    if (isAudioThread())
    {
        // Lock-free hand-over: a later request replaces one the worker has not taken yet.
        const auto place = latest.fetch_add (1, std::memory_order_acq_rel) + 1;
        request.store ((place << indexBits) | static_cast<std::uint64_t> (index));
        wakeWorker.release();
        return;
    }

    loadProgramNow (index);
}

void WholeStateLoader::loadProgramNow (int index)
{
    if (! juce::isPositiveAndBelow (index, getNumPrograms()))
        return;

    const auto held = holdAsLatest();
    loadProgramHeld (index);
}

void WholeStateLoader::restore (const std::function<juce::ValueTree()>& makeParameters, WholeState restored)
{
    const auto held = holdAsLatest();
    restored.parameters = makeParameters();
    apply (restored);
}

WholeStateLoader::WholeState WholeStateLoader::current()
{
    const auto held = hold();
    WholeState state;

    if (presets.delegate != nullptr)
        state.parameters = presets.delegate->getCurrentTreeState();

    state.preset = presets.loadedPreset;
    state.presetName = presets.loadedPresetName;
    state.modified = presets.modified;
    return state;
}

//==============================================================================
juce::String WholeStateLoader::getProgramName (int index) const
{
    return juce::isPositiveAndBelow (index, getNumPrograms()) ? programNames[static_cast<size_t> (index)] : juce::String();
}

bool WholeStateLoader::isAudioThread() const noexcept
{
    if (std::this_thread::get_id() != audioThread.load (std::memory_order_relaxed))
        return false;

    // A message thread that processes blocks itself (an offline host, a test) loads at once.
    // JUCE's own test locks a mutex; the id it guards is set when the message thread starts.
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages == nullptr || messages->getCurrentMessageThread() != juce::Thread::getCurrentThreadId();
}

//==============================================================================
bool WholeStateLoader::loadHeld (Preset* preset)
{
    presets.loadError.clear();

    // The preset already loaded is only selected, so values modified since are kept.
    if (preset == presets.loadedPreset)
    {
        presets.selectedPreset = preset;
        return false;
    }

    const auto state = presets.wholeStateOf (preset);

    if (! state)
        return false;

    apply (*state);
    return true;
}

void WholeStateLoader::loadProgramHeld (int index)
{
    loadHeld (programPresets[static_cast<size_t> (index)]);
    currentProgram = index;
}

void WholeStateLoader::apply (const WholeState& state)
{
    // The tree's listeners hand each value to the kernel on this thread, and the kernel clears its
    // signal state before its next block: the next block plays the new state.
    if (presets.delegate != nullptr)
        presets.delegate->replaceTreeState (state.parameters);

    if (state.applyExtras != nullptr)
        state.applyExtras();

    // A restored state only names its preset: the listed one it means becomes the loaded one.
    if (auto* listed = state.preset != nullptr ? state.preset : presets.findPreset (state.presetName))
    {
        presets.selectedPreset = listed;
        presets.setLoadedPreset (listed);
    }
    else
    {
        presets.loadedPresetName = state.presetName;
    }

    // Last, since the new values marked the preset modified on their way in.
    presets.modified = state.modified;
    presets.refresh = true;
    followLoadedPreset();
}

void WholeStateLoader::followLoadedPreset()
{
    const auto found = std::find (programPresets.begin(), programPresets.end(), presets.loadedPreset.load());

    if (found != programPresets.end())
        currentProgram = static_cast<int> (found - programPresets.begin());
}

void WholeStateLoader::runWorker()
{
    for (;;)
    {
        wakeWorker.acquire();

        if (stopping)
            return;

        const auto taken = request.exchange (0);

        if (taken == 0)
            continue;

        const auto held = hold();

        // Only when no change was made or asked for since this one.
        if (latest.load (std::memory_order_acquire) == taken >> indexBits)
            loadProgramHeld (static_cast<int> (taken & indexMask));
    }
}
