#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Opens a web address; false when no web browser could be started. The interface opens every
    link through one of these, so tests can record the address instead of starting a browser. */
using LinkLauncher = std::function<bool (const juce::URL&)>;

/** Opens the address in the system's web browser; false, starting nothing, when the system has
    none of the programs that open one (on Linux: xdg-open, x-www-browser or a known browser). */
bool openInDefaultBrowser (const juce::URL& address);

/** What the interface says when a link could not be opened, with the address to copy. */
juce::String noBrowserMessage();

/** The maker's website. */
juce::URL getKelmorWebsiteUrl();
