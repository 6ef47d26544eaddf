#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "AudioStuff/Common/Parameters/ParameterBase.h"
#include "AudioStuff/Common/Parameters/ParameterBufferList.h"
#include "AudioStuff/Common/Parameters/ParameterTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/** A kernel's parameters and UI entries, by index, and the once-per-block hand-out of the ramped
    values. Filled in the kernel's constructor; its structure never changes afterwards, so the
    look-ups may run on any thread. */
class ParameterList
{
public:
    /** A list with `count` empty slots. */
    explicit ParameterList (int count);

    /** Deletes every entry. */
    virtual ~ParameterList() = default;

    ParameterList (const ParameterList&) = delete;
    ParameterList& operator= (const ParameterList&) = delete;

    //==============================================================================
    /** Creates a DSP parameter at `index` from a template, with the readable `label` (empty: the
        identifier serves), and appends it to the DSP parameters. Aborts when `name` contains a
        colon; throws std::out_of_range for an index beyond the list and std::logic_error for a slot
        already taken. */
    void addTemplate (unsigned long index, std::string name, const ParameterTemplate& parameterTemplate, float defaultValue, std::string label = {});

    /** Stores a DSP parameter made elsewhere (such as a SyncRateParameter) at its own index and
        appends it to the DSP parameters; the same checks as addTemplate. */
    void addParameter (std::unique_ptr<Parameter> parameter);

    /** Creates a UI-only entry at `index` with the readable `label`; the same checks as addTemplate. */
    void addUI (unsigned long index, std::string name, std::string label = {});

    //==============================================================================
    /** The first entry, in index order, named exactly `name`; null when none is. */
    [[nodiscard]] ParameterBase* getParameter (const std::string& name) const;

    /** The entry at `index` if it is a DSP parameter, else null. Throws std::out_of_range outside
        the list. */
    [[nodiscard]] Parameter* getDSPParameter (unsigned long index) const;

    /** Every slot, by index (empty slots are null). */
    [[nodiscard]] const std::vector<std::unique_ptr<ParameterBase>>& getEntries() const noexcept { return entries; }

    /** The DSP parameters in the order they were added. */
    [[nodiscard]] const std::vector<Parameter*>& getDSPParameters() const noexcept { return dspParameters; }

    //==============================================================================
    /** Starts the ramps toward values handed over from other threads. Audio thread. */
    void prepareParameters() noexcept;

    /** Hands every ramping parameter's values for the next `frames` frames to `list`. Audio thread. */
    void checkOutBuffers (unsigned long frames, ParameterBufferList* list);

    //==============================================================================
    /** The indices of the parameters the editor offers as favourites. */
    virtual std::vector<uint64_t> getFavourites() const = 0;

    /** The indices randomisation leaves alone; none by default. */
    virtual std::vector<uint64_t> getUnrandomizable() const;

    /** Whether the editor shows modulation; true by default. */
    virtual bool displayModulations() const;

    /** Ramp length in frames, set by the kernel's init; 0 until then. */
    uint64_t rampFrames = 0;

private:
    void store (unsigned long index, std::unique_ptr<ParameterBase> entry);

    std::vector<std::unique_ptr<ParameterBase>> entries;
    std::vector<Parameter*> dspParameters;
};
