#include "JUCEui/UI/LinkLauncher.h"

void openInDefaultBrowser (const juce::URL& address)
{
    address.launchInDefaultBrowser();
}

juce::URL getKelmorWebsiteUrl()
{
    return juce::URL ("https://kelmor.audio");
}
