/*
 * openInDefaultBrowser asks the library to launch only when hasBrowserLauncher finds something to
 * launch with. On Linux and BSD that means a listed program in a PATH folder, or the alternatives
 * link; on other systems a launcher is always assumed.
 */
#include "JUCEui/UI/LinkLauncher.h"

namespace
{
#if JUCE_LINUX || JUCE_BSD
/** Whether one of the programs that the library's launcher tries, in turn, is there to run. */
bool hasBrowserLauncher()
{
    // The fallback list is used when PATH is unset.
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/local/bin:/usr/bin:/bin");
    // Each program is looked for in every absolute PATH folder; relative entries are skipped.
    for (const auto* program : {"xdg-open", "x-www-browser", "firefox", "mozilla", "google-chrome", "chromium-browser", "opera", "konqueror"})
        for (const auto& folder : juce::StringArray::fromTokens (path, ":", {}))
            if (juce::File::isAbsolutePath (folder) && juce::File (folder).getChildFile (program).existsAsFile())
                return true;
    return juce::File ("/etc/alternatives/x-www-browser").existsAsFile();
}
#else
bool hasBrowserLauncher()
{
    return true;
}
#endif
} // namespace

bool openInDefaultBrowser (const juce::URL& address)
{
    // Short-circuits, so no launch is attempted when no launcher was found.
    return hasBrowserLauncher() && address.launchInDefaultBrowser();
}

juce::String noBrowserMessage()
{
    return "No web browser could be opened. The address:";
}

juce::URL getKelmorWebsiteUrl()
{
    return juce::URL ("https://kelmor.audio");
}
