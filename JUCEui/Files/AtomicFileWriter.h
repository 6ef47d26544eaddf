#pragma once

#include "JUCEui/Files/FileVersion.h"

#include <juce_core/juce_core.h>

#include <optional>

/** Writes a whole file so that readers only ever see the old file or the new one: the bytes go to
    a temporary file in the target's folder, are flushed to the disk, and then take the target's
    name in one rename. A crash or a full disk leaves the target as it was.

    The temporary file is named ".wavolo-<16 hex digits>.tmp", whatever the target is called, so
    its name is short (any target name the file system takes can be written) and is never listed
    as a preset or settings file; LeftoverFiles clears those that a killed process left.

    How the new file may take the target's place is the caller's choice (Policy): replace whatever
    is there, create only where nothing is (an existing target makes the write fail as targetExists,
    checked by the rename itself, so two writers can never both create), or replace only the very
    file the caller knows (its FileVersion), checked and renamed under the folder's FolderLock,
    which the caller must not hold. Any thread but the audio thread. */
class AtomicFileWriter
{
public:
    /** How the written file may take the target's place. */
    enum class Policy
    {
        replace,           ///< replaces the target if there is one (a caller that must exclude other writers holds the folder's FolderLock)
        createOnly,        ///< only where no target exists
        replaceIfUnchanged ///< only the file whose identity is given; where no target exists, creates it
    };

    /** What a write came to. */
    struct Outcome
    {
        enum class Kind
        {
            written,
            targetExists, ///< createOnly found a target, or replaceIfUnchanged found another file
            failed
        };

        Kind kind = Kind::failed;
        /** Why it failed, as the system says it ("No space left on device"); empty otherwise. */
        juce::String error;

        [[nodiscard]] bool wasWritten() const noexcept { return kind == Kind::written; }
    };

    /** Writes `bytes` as `target` under `policy`; `expected` is the file replaceIfUnchanged may
        replace (nothing: only a missing target). `permissions`, when given, are the new file's;
        otherwise they follow the process's umask (0666 before it). The temporary file never stays. */
    static Outcome write (const juce::MemoryBlock& bytes,
                          const juce::File& target,
                          Policy policy,
                          const std::optional<FileVersion>& expected = std::nullopt,
                          std::optional<int> permissions = std::nullopt);

    /** Whether `fileName` is a temporary file name that write() makes. */
    static bool isTemporaryName (const juce::String& fileName);
};
