// The Standalone application: JUCE's own (juce_StandaloneFilterApp.cpp), except that the settings
// file is checked before JUCE reads it (StandaloneSettingsFile), lives in the settings folder that
// WAVOLO_DATA_ROOT moves, and that a failure while the window is built starts the plug-in again
// with its defaults instead of ending the program. The window follows the desktop's scale, shows
// the product's logo as its icon, and an audio device that goes away (a JACK server that stops)
// is opened again when it returns, with a notice each time.
//
// Written against JUCE 7.0.5's Standalone client: the application follows its
// juce_StandaloneFilterApp.cpp, and the settings file is checked for what its StandaloneFilterWindow
// reads (StandaloneSettingsFile). A JUCE of another version stops the build below until these are
// checked again.

#include "JUCEui/Files/LeftoverFiles.h"
#include "JUCEui/Formats/Standalone/AudioDeviceReconnector.h"
#include "JUCEui/Formats/Standalone/StandaloneLogo.h"
#include "JUCEui/Formats/Standalone/StandaloneOutputsProcessor.h"
#include "JUCEui/Formats/Standalone/StandaloneSettingsFile.h"
#include "JUCEui/Formats/Standalone/XResources.h"
#include "JUCEui/Processors/PluginProcessor.h"
#include "JUCEui/UI/DesktopScale.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/utility/juce_IncludeModuleHeaders.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <iostream>

static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "StandaloneApp is written against JUCE 7.0.5's Standalone client: compare it with the new "
               "juce_StandaloneFilterApp.cpp, and check that StandaloneSettingsFile checks the keys and the "
               "state text that StandaloneFilterWindow reads, then change this version");

namespace
{
class StandaloneApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override
    {
        DesktopScale::apply (DesktopScale::fromSettings (juce::SystemStats::getEnvironmentVariable ("GDK_SCALE", {}),
                                                         juce::String::fromUTF8 (readXResources().c_str())));

        const auto file = StandaloneSettingsFile::getFile();

        // JUCE saves the file through a temporary sibling, which a quit that was killed leaves.
        LeftoverFiles::clear (file.getParentDirectory(), [&file] (const juce::String& fileName)
                              { return LeftoverFiles::isJuceTemporaryName (fileName, file); });

        auto check = StandaloneSettingsFile::checkBeforeUse (file);

        try
        {
            openWindow (check.usable ? file : juce::File());
        }
        catch (const std::exception& error)
        {
            // Something in the settings that the check does not know of: the file is kept aside
            // and the plug-in starts again with its defaults.
            mainWindow.reset();
            settings.reset();
            check = StandaloneSettingsFile::moveAside (file, juce::String ("the plug-in could not start with it: ") + error.what());
            openWindow (check.usable ? file : juce::File());
        }

        reconnector = std::make_unique<AudioDeviceReconnector> (mainWindow->getDeviceManager(), [this] (const juce::String& notice)
                                                                { tell (notice); });

        if (check.message.isNotEmpty())
        {
            std::cerr << check.message << '\n';
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, getApplicationName(), check.message);
        }

        // Shows, from a started application, which audio systems it can play through (a package
        // check, or a user asking why a device is missing), then quits.
        if (juce::StringArray::fromTokens (commandLine, true).contains (listDeviceTypesFlag))
        {
            listAudioDeviceTypes (std::cout);
            quit();
        }
    }

    void shutdown() override
    {
        reconnector.reset();
        mainWindow.reset();

        if (settings != nullptr)
            settings->saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, []
                                         {
                                             if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                 app->systemRequestedQuit(); });
        }
        else
        {
            quit();
        }
    }

private:
    static constexpr const char* listDeviceTypesFlag = "--list-audio-device-types";

    /** Prints each audio device type of the window's device manager, one a line, with the output
        devices it finds. */
    void listAudioDeviceTypes (std::ostream& out) const
    {
        for (auto* type : mainWindow->getDeviceManager().getAvailableDeviceTypes())
        {
            type->scanForDevices();
            const auto outputs = type->getDeviceNames (false);
            out << type->getTypeName() << ": " << (outputs.isEmpty() ? juce::String ("no output devices") : outputs.joinIntoString (", ")) << '\n';
        }
    }

    /** Opens the window with the settings of `file`; with no file, with settings that are never saved. */
    void openWindow (const juce::File& file)
    {
        settings = std::make_unique<juce::PropertiesFile> (file, juce::PropertiesFile::Options());
        const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(), background, settings.get(), false);
        mainWindow->setVisible (true);
        showLogoAsIcon();
    }

    /** The product's logo in the window's title bar and as the window's icon for the desktop. */
    void showLogoAsIcon()
    {
        const auto svg = juce::XmlDocument::parse (juce::String::fromUTF8 (getStandaloneLogoSvg()));
        const auto logo = svg != nullptr ? juce::Drawable::createFromSVG (*svg) : nullptr;
        if (logo == nullptr)
            return;
        constexpr int iconSize = 256;
        juce::Image icon (juce::Image::ARGB, iconSize, iconSize, true);
        {
            juce::Graphics g (icon);
            logo->drawWithin (g, {0.0f, 0.0f, static_cast<float> (iconSize), static_cast<float> (iconSize)}, juce::RectanglePlacement::centred, 1.0f);
        }
        mainWindow->setIcon (icon);
        if (auto* peer = mainWindow->getPeer())
            peer->setIcon (icon);
    }

    /** Says `notice` on the standard error and in the editor (its message overlay). */
    void tell (const juce::String& notice)
    {
        std::cerr << notice << '\n';
        if (auto* outputs = dynamic_cast<StandaloneOutputsProcessor*> (mainWindow->getAudioProcessor()))
            if (auto* processor = dynamic_cast<PluginProcessor*> (&outputs->getWrapped()))
                processor->getPlayerStatus().postNotice (notice);
    }

    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<AudioDeviceReconnector> reconnector;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}
