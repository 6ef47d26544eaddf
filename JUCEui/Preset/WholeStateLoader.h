#pragma once

#include "JUCEui/Preset/Preset.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

class PresetManager;

/** The one owner of the changes that replace an instance's whole state: a preset loaded from the
    browser (or by name), a host program change and a host state restore. Every one of them is put
    in place by apply(), holding one lock (a plain mutex, taken once per call) that also covers the
    preset manager's loaded preset and its list changes, and every reader of the whole state.

    The change made last wins, whatever thread each came from. A change asked for on any thread but
    the audio thread is applied on the calling thread before the call returns: the parameter tree
    holds its values (which reach the kernel on that thread) and the kernel has been asked to clear,
    so the next block plays it, with or without a running message loop. A program chosen on the
    audio thread (the thread that processed the last block) takes its place in the order at once,
    in a lock-free slot where a later choice replaces it, and a worker thread of this object's own
    applies it within milliseconds, unless another change was made since: nothing left pending from
    before a change applies after it.

    The programs are the default preset and the factory presets in the preset manager's list
    order, fixed by start() (hosts store the indices, and user presets come and go while a host
    caches the list).

    Threads: as each function says. The worker runs from start() to stop(). */
class WholeStateLoader
{
public:
    /** A state that replaces the whole one: the parameters and the preset they count as. */
    struct WholeState
    {
        /** Every parameter's value, as the parameter tree holds them. */
        juce::ValueTree parameters;
        /** Hands the product's own items of the state to its hook, after the parameters; may be empty. */
        std::function<void()> applyExtras;
        /** The listed preset the state is; null for a state that only names it (presetName). */
        Preset* preset = nullptr;
        /** The preset's name as host states store it. */
        juce::String presetName;
        /** Whether the values differ from that preset's. */
        bool modified = false;
    };

    /** The lock, held while the object lives. */
    using Hold = std::unique_lock<std::mutex>;

    /** A loader for the presets of `presetManager`, which owns it. */
    explicit WholeStateLoader (PresetManager& presetManager);

    /** Stops the worker (see stop). */
    ~WholeStateLoader();

    /** Lists the programs, makes the loaded preset's the current one and starts the worker. Once,
        after the preset lists are built. */
    void start();

    /** Ends the worker, after a load under way; programs chosen on the audio thread afterwards are
        ignored. Any thread but the worker; safe to call again. */
    void stop();

    //==============================================================================
    /** Loads `preset` (see PresetManager::setPreset (Preset*)). Any thread but the audio thread,
        for a preset that stays listed (a factory preset) when not on the message thread. */
    bool loadPreset (Preset* preset);

    /** Selects, and when `load` is true loads, the preset `name` means (see
        PresetManager::setPreset (juce::String, bool)). Any thread but the audio thread. */
    bool selectPresetNamed (const juce::String& name, bool load);

    /** Loads program `index` (see the class). Indices outside the list are ignored. Any thread. */
    void selectProgram (int index);

    /** Loads program `index` on the calling thread before returning, as selectProgram does on a
        thread other than the audio thread, even on the thread that processed the last block. For
        callers that a host never makes while a block is being processed and that may block.
        Indices outside the list are ignored. Any thread, outside processing. */
    void loadProgramNow (int index);

    /** Restores a host state: `makeParameters`, called holding the lock (so the current values it
        keeps for parameters missing from the state are those of the change made last), makes the
        parameters of `restored`, which then replaces the whole state. The preset it names becomes
        the loaded and selected one when it is listed. Any thread but the audio thread. */
    void restore (const std::function<juce::ValueTree()>& makeParameters, WholeState restored);

    /** The whole state as it is now: the parameters, the loaded preset, its name and whether it
        was modified, read as one. Any thread but the audio thread. */
    [[nodiscard]] WholeState current();

    /** Holds the lock without counting as a change: for work that reads or rearranges what the
        changes write (the loaded preset's name, the preset lists). Any thread but the audio thread. */
    [[nodiscard]] Hold hold();

    //==============================================================================
    /** The number of programs. Any thread. */
    [[nodiscard]] int getNumPrograms() const noexcept { return static_cast<int> (programNames.size()); }

    /** Program `index`'s preset name; empty outside the list. Any thread. */
    [[nodiscard]] juce::String getProgramName (int index) const;

    /** The program loaded last, or of the preset loaded or restored last when that is a program.
        Any thread. */
    [[nodiscard]] int getCurrentProgram() const noexcept { return currentProgram.load(); }

    /** Records the calling thread as the audio thread. Audio thread, at the start of each block:
        neither locks nor allocates. */
    void noteAudioThread() noexcept { audioThread.store (std::this_thread::get_id(), std::memory_order_relaxed); }

private:
    Hold holdAsLatest();
    void countAsLatest() noexcept;
    bool isAudioThread() const noexcept;
    // The functions below run holding the lock.
    bool loadHeld (Preset* preset);
    void loadProgramHeld (int index);
    void apply (const WholeState& state);
    void followLoadedPreset();
    void runWorker();

    PresetManager& presets;
    std::mutex lock;
    // The place in the order of the change made or reserved last.
    std::atomic<std::uint64_t> latest{0};

    std::vector<Preset*> programPresets;
    std::vector<juce::String> programNames;
    std::atomic<int> currentProgram{0};

    std::atomic<std::thread::id> audioThread{};
    // A program chosen on the audio thread: its place in the order in the high bits, the
    // program's index in the low 16; 0 for none.
    std::atomic<std::uint64_t> request{0};
    std::counting_semaphore<> wakeWorker{0};
    std::atomic<bool> stopping{false};
    std::thread worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WholeStateLoader)
};
