/*
 * Binds each DSP parameter of a list to its host parameter at construction, with one listening
 * slot per parameter at that parameter's list index. A change goes from the tree into a slot,
 * which calls the hub's receiver and then publishes the value under a raised counter. Readers poll
 * that counter through takeChange(). The destructor removes every slot from the tree before the
 * slots are freed.
 */
#include "JUCEui/Processors/ParameterChangeHub.h"

#include <atomic>

/** Listens to one host parameter for the hub, knowing its list index. */
struct ParameterChangeHub::Slot : juce::AudioProcessorValueTreeState::Listener
{
    Slot (const ParameterChangeHub& owner, int listIndex, juce::RangedAudioParameter& parameter)
        : hub (owner)
        , index (listIndex)
        , hostParameter (parameter)
        , latestValue (parameter.convertFrom0to1 (parameter.getValue()))
    {
    }

    void parameterChanged (const juce::String&, float value) override
    {
        // The receiver runs before publishing, so the kernel has the change before any reader can
        // see it.
        hub.receiver (index, value);
        latestValue.store (value, std::memory_order_relaxed);
        // Releases the value to the reader that sees the new count.
        changeCount.fetch_add (1, std::memory_order_release);
    }

    const ParameterChangeHub& hub;
    const int index;
    juce::RangedAudioParameter& hostParameter;
    std::atomic<float> latestValue;
    std::atomic<std::uint32_t> changeCount{0};
};

ParameterChangeHub::ParameterChangeHub (juce::AudioProcessorValueTreeState& valueTree, const ParameterList& list, Receiver changeReceiver)
    : tree (valueTree)
    , undoManager (valueTree.undoManager)
    , receiver (std::move (changeReceiver))
    , slots (list.getEntries().size())
{
    jassert (receiver != nullptr); // the processor forwards every change to its kernel through it

    for (auto* parameter : list.getDSPParameters())
    {
        auto* hostParameter = tree.getParameter (juce::String (parameter->name));
        // A DSP parameter that the tree lacks is skipped; its slot stays null, so lookups give
        // null or a count of 0.
        if (hostParameter == nullptr)
            continue;
        auto& slot = slots[static_cast<std::size_t> (parameter->index)];
        slot = std::make_unique<Slot> (*this, parameter->index, *hostParameter);
        tree.addParameterListener (hostParameter->paramID, slot.get());
    }
}

ParameterChangeHub::~ParameterChangeHub()
{
    // The tree calls listeners under a lock of its own, which removal takes too.
    for (const auto& slot : slots)
        if (slot != nullptr)
            tree.removeParameterListener (slot->hostParameter.paramID, slot.get());
}

const ParameterChangeHub::Slot* ParameterChangeHub::slotAt (int index) const noexcept
{
    if (index < 0 || static_cast<std::size_t> (index) >= slots.size())
        return nullptr;
    return slots[static_cast<std::size_t> (index)].get();
}

juce::RangedAudioParameter* ParameterChangeHub::getHostParameter (int index) const noexcept
{
    const auto* slot = slotAt (index);
    return slot != nullptr ? &slot->hostParameter : nullptr;
}

std::uint32_t ParameterChangeHub::getChangeCount (int index) const noexcept
{
    const auto* slot = slotAt (index);
    return slot != nullptr ? slot->changeCount.load (std::memory_order_acquire) : 0;
}

bool ParameterChangeHub::takeChange (int index, std::uint32_t& seen, float& value) const noexcept
{
    const auto* slot = slotAt (index);
    if (slot == nullptr)
        return false;
    const auto count = slot->changeCount.load (std::memory_order_acquire);
    // Counts are compared only for equality, so wrapping needs no special case.
    if (count == seen)
        return false;
    seen = count;
    value = slot->latestValue.load (std::memory_order_relaxed);
    return true;
}
