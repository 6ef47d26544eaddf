/*
 * Connects one control to a host parameter: attach records the hub, parameter and index,
 * takeChange polls the hub against a private change count, and every write goes through write,
 * which makes each value its own gesture or joins an open one counted by gestureDepth.
 */
#include "JUCEui/UI/Controls/HostParameterAttachment.h"

#include "JUCEui/Processors/HostParameterGesture.h"

bool HostParameterAttachment::attach (ParameterChangeHub& changeHub, int parameterIndex)
{
    jassert (hub == nullptr); // an attachment serves one parameter for its whole life
    auto* parameter = changeHub.getHostParameter (parameterIndex);
    if (parameter == nullptr || hub != nullptr)
        return false;

    hub = &changeHub;
    hostParameter = parameter;
    index = parameterIndex;
    // One behind the hub, so that the first take gives the current value.
    seenChanges = hub->getChangeCount (index) - 1u;
    return true;
}

bool HostParameterAttachment::takeChange (float& value) noexcept
{
    return hub != nullptr && hub->takeChange (index, seenChanges, value);
}

float HostParameterAttachment::getValue() const
{
    return hostParameter != nullptr ? hostParameter->convertFrom0to1 (hostParameter->getValue()) : 0.0f;
}

juce::String HostParameterAttachment::getText (float value) const
{
    if (hostParameter == nullptr)
        return {};
    const auto text = hostParameter->getText (hostParameter->convertTo0to1 (value), 0);
    const auto label = hostParameter->getLabel();
    // The label is added unless the text already ends with it: "-3.0" with label "dB" becomes
    // "-3.0 dB", while "-3.0 dB" stays as it is.
    return label.isEmpty() || text.endsWith (label) ? text : text + " " + label;
}

void HostParameterAttachment::beginGesture (bool newUndoStep)
{
    // Only the outermost call starts a host gesture; the post-increment counts every nested call.
    if (hostParameter == nullptr || gestureDepth++ > 0)
        return;
    if (auto* undoManager = hub->getUndoManager(); newUndoStep && undoManager != nullptr)
        undoManager->beginNewTransaction();
    hostParameter->beginChangeGesture();
}

void HostParameterAttachment::setValue (float value)
{
    if (hostParameter != nullptr)
        write (hostParameter->convertTo0to1 (value));
}

void HostParameterAttachment::resetToDefault()
{
    if (hostParameter != nullptr)
        write (hostParameter->getDefaultValue());
}

void HostParameterAttachment::endGesture()
{
    if (hostParameter == nullptr || gestureDepth == 0)
        return;
    if (--gestureDepth == 0)
        hostParameter->endChangeGesture();
}

void HostParameterAttachment::write (float normalisedValue)
{
    if (gestureDepth == 0)
        writeAsOneGesture (*hostParameter, hub->getUndoManager(), normalisedValue);
    else if (! holdsValue (*hostParameter, normalisedValue))
        hostParameter->setValueNotifyingHost (normalisedValue);
}
