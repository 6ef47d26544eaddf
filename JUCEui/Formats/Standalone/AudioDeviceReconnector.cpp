#include "JUCEui/Formats/Standalone/AudioDeviceReconnector.h"

namespace
{
/** How often the device is checked: a flag and a pointer, cheap enough for twice a second. */
constexpr int checkIntervalMs = 500;

/** Checks between two attempts to open a lost device: two seconds. */
constexpr int checksPerRetry = 4;
} // namespace

AudioDeviceReconnector::AudioDeviceReconnector (juce::AudioDeviceManager& deviceManager, std::function<void (const juce::String&)> notifyUser)
    : devices (deviceManager)
    , notify (std::move (notifyUser))
{
    devices.addAudioCallback (this);
    startTimer (checkIntervalMs);
}

AudioDeviceReconnector::~AudioDeviceReconnector()
{
    stopTimer();
    devices.removeAudioCallback (this);
}

juce::String AudioDeviceReconnector::describeLost() const
{
    if (lostType == "JACK")
        return "The JACK server";
    return "The audio device \"" + (lostSetup.has_value() ? lostSetup->outputDeviceName : juce::String()) + "\"";
}

void AudioDeviceReconnector::timerCallback()
{
    if (playing.load())
    {
        if (lostSetup.has_value())
        {
            notify (describeLost() + " is back: playing through \"" + devices.getAudioDeviceSetup().outputDeviceName + "\" again.");
            lostSetup.reset();
        }
        return;
    }

    if (! lostSetup.has_value())
    {
        // A device that closed itself went away; one the user closed or changed is gone from the
        // manager or plays again by now.
        auto* device = devices.getCurrentAudioDevice();
        if (device == nullptr || device->isOpen())
            return;
        lostSetup = devices.getAudioDeviceSetup();
        lostType = devices.getCurrentAudioDeviceType();
        leftAs = currentChoice();
        ticksSinceRetry = 0;
        notify (describeLost() + " went away: no sound. The Standalone plays again as soon as it is back.");
        return;
    }

    if (++ticksSinceRetry < checksPerRetry)
        return;
    ticksSinceRetry = 0;

    // The user chose another device while waiting: that choice stands.
    if (currentChoice() != leftAs)
    {
        lostSetup.reset();
        return;
    }
    reopen();
    leftAs = currentChoice();
}

juce::String AudioDeviceReconnector::currentChoice() const
{
    return devices.getCurrentAudioDeviceType() + "\n" + devices.getAudioDeviceSetup().outputDeviceName + "\n" + devices.getAudioDeviceSetup().inputDeviceName;
}

bool AudioDeviceReconnector::reopen()
{
    // The dead device first: the manager reopens only a setup whose device it no longer holds.
    devices.closeAudioDevice();
    for (auto* type : devices.getAvailableDeviceTypes())
        if (type->getTypeName() == lostType)
            type->scanForDevices();
    auto setup = *lostSetup;
    return devices.setAudioDeviceSetup (setup, false).isEmpty() && devices.getCurrentAudioDevice() != nullptr;
}
