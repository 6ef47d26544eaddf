/*
 * Owns the kernel's entries in fixed index slots and keeps a separate list of the DSP parameters
 * in the order they were added. The add methods build an entry and pass it to store, which checks
 * the name and the slot; DSP parameters are then appended to that list. Each block,
 * prepareParameters starts the ramps toward handed-over values over rampFrames, then
 * checkOutBuffers passes each ramper's buffer to a ParameterBufferList.
 */
#include "AudioStuff/Common/Parameters/ParameterList.h"

#include "AudioStuff/Common/ContractCheck.h"
#include "AudioStuff/Common/NumberText.h"
#include "AudioStuff/Common/Parameters/ParameterUI.h"

#include <stdexcept>
#include <utility>

ParameterList::ParameterList (int count)
    : entries (static_cast<std::size_t> (count))
{
}

void ParameterList::addTemplate (unsigned long index, std::string name, const ParameterTemplate& parameterTemplate, float defaultValue, std::string label)
{
    // Template parameters get feedback size 0, so no feedback slot.
    auto parameter = std::make_unique<Parameter> (static_cast<int32_t> (index), std::move (name), parameterTemplate, defaultValue, 0);
    parameter->label = std::move (label);
    addParameter (std::move (parameter));
}

void ParameterList::addParameter (std::unique_ptr<Parameter> parameter)
{
    // The raw pointer is taken before the move; the slot owns the object afterwards and
    // dspParameters only refers to it.
    auto* dspParameter = parameter.get();
    const auto index = static_cast<unsigned long> (dspParameter->index);
    store (index, std::move (parameter));
    dspParameters.push_back (dspParameter);
}

void ParameterList::addUI (unsigned long index, std::string name, std::string label)
{
    auto entry = std::make_unique<ParameterUI> (static_cast<int32_t> (index), std::move (name));
    entry->label = std::move (label);
    store (index, std::move (entry));
}

void ParameterList::store (unsigned long index, std::unique_ptr<ParameterBase> entry)
{
    // The name is checked before the index, so a name with a colon aborts even when the slot is
    // free.
    checkContract (entry->name.find (':') == std::string::npos, "name.find(':') == std::string::npos && \"Parameter names must not contain a colon.\"");

    // at() throws std::out_of_range for an index at or beyond the count given to the constructor.
    auto& slot = entries.at (index);
    if (slot != nullptr)
        throw std::logic_error ("parameter index " + NumberText::integer (index) + " is already taken by " + slot->name);

    slot = std::move (entry);
}

//==============================================================================
ParameterBase* ParameterList::getParameter (const std::string& name) const
{
    for (const auto& entry : entries)
        if (entry != nullptr && entry->name == name)
            return entry.get();

    return nullptr;
}

Parameter* ParameterList::getDSPParameter (unsigned long index) const
{
    // UI-only entries and empty slots give null.
    return dynamic_cast<Parameter*> (entries.at (index).get());
}

//==============================================================================
void ParameterList::prepareParameters() noexcept
{
    for (auto* parameter : dspParameters)
        parameter->prepare (rampFrames);
}

void ParameterList::checkOutBuffers (unsigned long frames, ParameterBufferList* list)
{
    for (auto* parameter : dspParameters)
    {
        auto changed = false;
        // Parameters without a ramper return null and are skipped, so immediate parameters never
        // reach the buffer list.
        if (auto* values = parameter->checkoutValue (frames, &changed))
            list->writeAt (static_cast<unsigned long> (parameter->index), values, changed, frames, parameter->heldLastCheckout());
    }
}

//==============================================================================
std::vector<uint64_t> ParameterList::getUnrandomizable() const
{
    return {};
}

bool ParameterList::displayModulations() const
{
    return true;
}
