#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Opens a web address. The interface opens every link through one of these, so tests can record
    the address instead of starting a browser. */
using LinkLauncher = std::function<void (const juce::URL&)>;

/** Opens the address in the system's web browser. */
void openInDefaultBrowser (const juce::URL& address);

/** The maker's website. */
juce::URL getKelmorWebsiteUrl();
