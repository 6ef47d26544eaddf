#pragma once

#include "JUCEui/Preset/PresetManager.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <semaphore>
#include <thread>
#include <vector>

/** The host's program list and the host's program changes. The programs are the default preset and
    the factory presets in the preset manager's list order, fixed at construction (hosts store the
    indices, and user presets come and go while a host caches the list).

    A program chosen on any thread but the audio thread is loaded on that thread before select()
    returns, as the preset browser loads a preset: the parameter tree holds its values and the
    kernel has been asked to clear, so the next block plays it, with or without a running message
    loop. A program chosen on the audio thread (the thread that processed the last block) is
    handed to a worker thread of this object's own, which loads it within milliseconds; the audio
    thread neither locks nor allocates. Program changes, host state restores and preset loads from
    the browser share the preset manager's load sequence: the one made last wins.

    Threads: as each function says. The worker runs from construction to stop(). */
class HostPrograms
{
public:
    /** Lists the programs of `presetManager` (after its init) and starts the worker. */
    explicit HostPrograms (PresetManager& presetManager);

    /** Stops the worker (see stop). */
    ~HostPrograms();

    /** The number of programs. Any thread. */
    [[nodiscard]] int size() const noexcept { return static_cast<int> (names.size()); }

    /** Program `index`'s preset name; empty outside the list. Any thread. */
    [[nodiscard]] juce::String getName (int index) const;

    /** The program loaded last, or of the preset loaded or restored last when that is a program.
        Any thread. */
    [[nodiscard]] int getCurrent() const noexcept { return current.load(); }

    /** Loads program `index` (see the class). Indices outside the list are ignored. Any thread. */
    void select (int index);

    /** Loads program `index` on the calling thread before returning, as select() does on a thread
        other than the audio thread, even on the thread that processed the last block. For callers
        that a host never makes while a block is being processed and that may block. Indices
        outside the list are ignored. Any thread, outside processing. */
    void loadNow (int index);

    /** Makes the preset named by a host state just restored (`presetName`) the current program,
        when it is one. Call it in the restore's hold of the load sequence. Any thread but the
        audio thread. */
    void followRestoredPreset (const juce::String& presetName);

    /** Makes the loaded preset's program the current one after a load from the browser. Message
        thread. */
    void followLoadedPreset();

    /** Records the calling thread as the audio thread. Audio thread, at the start of each block:
        neither locks nor allocates. */
    void noteAudioThread() noexcept { audioThread.store (std::this_thread::get_id(), std::memory_order_relaxed); }

    /** Ends the worker, after a load under way; programs chosen on the audio thread afterwards are
        ignored. Any thread but the worker; safe to call again. */
    void stop();

private:
    bool isAudioThread() const noexcept;
    void load (int index);
    void runWorker();

    PresetManager& presets;
    std::vector<Preset*> programPresets;
    std::vector<juce::String> names;
    std::atomic<int> current{0};
    std::atomic<std::thread::id> audioThread{};
    // A program chosen on the audio thread: its place in the load sequence in the high bits, the
    // program's index in the low 16; 0 for none.
    std::atomic<std::uint64_t> request{0};
    std::counting_semaphore<> wakeWorker{0};
    std::atomic<bool> stopping{false};
    std::thread worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostPrograms)
};
