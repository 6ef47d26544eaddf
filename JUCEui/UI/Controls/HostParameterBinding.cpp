/*
 * Connects a control to one parameter of an AudioProcessorValueTreeState. attach registers this
 * object as the parameter's listener. parameterChanged, which may run on any thread, stores each
 * new value and raises a flag, and takeChange collects it on the message thread. setValue and
 * resetToDefault open a gesture of their own when none is open, while beginGesture and endGesture
 * count nesting in gestureDepth so only the outermost pair reaches the host. Values cross this
 * interface in parameter units and are converted to and from 0..1 at the host parameter.
 */
#include "JUCEui/UI/Controls/HostParameterBinding.h"

HostParameterBinding::~HostParameterBinding()
{
    if (tree != nullptr)
        tree->removeParameterListener (identifier, this);
}

bool HostParameterBinding::attach (juce::AudioProcessorValueTreeState& valueTree, const juce::String& id)
{
    jassert (tree == nullptr);
    auto* parameter = valueTree.getParameter (id);
    // The tree check still holds in release builds where jassert does nothing: a second attach
    // returns false and keeps the first binding.
    if (parameter == nullptr || tree != nullptr)
        return false;

    tree = &valueTree;
    hostParameter = parameter;
    identifier = id;
    tree->addParameterListener (identifier, this);
    // Queues the current value as a change, so the first takeChange shows it even if the host
    // never moves the parameter.
    parameterChanged (identifier, getValue());
    return true;
}

bool HostParameterBinding::takeChange (float& value) noexcept
{
    // The acquire pairs with the release store in parameterChanged, so the value loaded next is at
    // least as new as the one stored before the flag; two changes between takes yield only the
    // latest.
    if (! changed.exchange (false, std::memory_order_acquire))
        return false;
    value = latestValue.load (std::memory_order_relaxed);
    return true;
}

float HostParameterBinding::getValue() const
{
    return hostParameter != nullptr ? hostParameter->convertFrom0to1 (hostParameter->getValue()) : 0.0f;
}

float HostParameterBinding::getDefaultValue() const
{
    return hostParameter != nullptr ? hostParameter->convertFrom0to1 (hostParameter->getDefaultValue()) : 0.0f;
}

juce::String HostParameterBinding::getText (float value) const
{
    if (hostParameter == nullptr)
        return {};
    const auto text = hostParameter->getText (hostParameter->convertTo0to1 (value), 0);
    const auto label = hostParameter->getLabel();
    return label.isEmpty() || text.endsWith (label) ? text : text + " " + label;
}

void HostParameterBinding::beginGesture (bool newUndoStep)
{
    if (hostParameter == nullptr)
        return;
    // Only the outermost call reaches the host: depth 0 becomes 1 and opens the gesture, while 1
    // becomes 2 and returns here.
    if (gestureDepth++ > 0)
        return;
    // tree is set whenever hostParameter is, since attach assigns both.
    if (newUndoStep && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    hostParameter->beginChangeGesture();
}

void HostParameterBinding::setValue (float value)
{
    if (hostParameter == nullptr)
        return;
    // During a drag gestureDepth is above zero, so the write joins the drag's gesture instead of
    // opening one.
    const bool ownGesture = gestureDepth == 0;
    if (ownGesture)
        beginGesture();
    hostParameter->setValueNotifyingHost (hostParameter->convertTo0to1 (value));
    if (ownGesture)
        endGesture();
}

void HostParameterBinding::resetToDefault()
{
    if (hostParameter == nullptr)
        return;
    const bool ownGesture = gestureDepth == 0;
    if (ownGesture)
        beginGesture();
    // The default is already normalised, so it goes straight to the host without a round trip
    // through convertTo0to1.
    hostParameter->setValueNotifyingHost (hostParameter->getDefaultValue());
    if (ownGesture)
        endGesture();
}

void HostParameterBinding::endGesture()
{
    // An endGesture without a matching beginGesture is ignored, so gestureDepth never goes below
    // zero.
    if (hostParameter == nullptr || gestureDepth == 0)
        return;
    if (--gestureDepth == 0)
        hostParameter->endChangeGesture();
}

void HostParameterBinding::parameterChanged (const juce::String&, float newValue)
{
    // The relaxed store must come before the flag's release store, or takeChange could see the
    // flag with an older value.
    latestValue.store (newValue, std::memory_order_relaxed);
    changed.store (true, std::memory_order_release);
}
