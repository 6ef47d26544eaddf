#pragma once

#include "JUCEui/Processors/PluginProcessor.h"

#include <utility>

/** A processor of class `Processor` as hosts, tools and tests create it: the class with its
    background work (PluginProcessor::BackgroundWork).

    A host may build and delete a processor on a thread of its own while the plug-in's message
    thread runs timers, so that work must never meet a processor that is half built or half
    destroyed, not even a class of it whose virtual functions are not yet or no longer in place.
    C++ builds the members of the most-derived class after all its bases and destroys them before
    any: held here, the work starts once the whole processor exists and ends before the first
    destructor of a processor class runs. This template is final and is the only maker of the
    PluginProcessor::InstanceKey that every processor constructor takes, so the compiler admits no
    processor without it, and no processor class has to remember to stop the work itself. */
template <typename Processor>
class ProcessorInstance final : public Processor
{
public:
    /** Builds `Processor` from `arguments` (its constructor's after the key), then starts the work. */
    template <typename... Arguments>
    explicit ProcessorInstance (Arguments&&... arguments)
        : Processor (PluginProcessor::InstanceKey{}, std::forward<Arguments> (arguments)...)
    {
    }

private:
    PluginProcessor::BackgroundWork backgroundWork{*this};
};
