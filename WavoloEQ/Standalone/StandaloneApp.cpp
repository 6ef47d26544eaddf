// The Standalone application: JUCE's own (juce_StandaloneFilterApp.cpp), except that the settings
// file is checked before JUCE reads it (StandaloneSettingsFile), lives in the settings folder that
// WAVOLO_DATA_ROOT moves, and that a failure while the window is built starts the plug-in again
// with its defaults instead of ending the program.

#include "JUCEui/Files/LeftoverFiles.h"
#include "WavoloEQ/Standalone/StandaloneSettingsFile.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/utility/juce_IncludeModuleHeaders.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <iostream>

namespace
{
class StandaloneApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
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

        if (check.message.isNotEmpty())
        {
            std::cerr << check.message << '\n';
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, getApplicationName(), check.message);
        }
    }

    void shutdown() override
    {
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
    /** Opens the window with the settings of `file`; with no file, with settings that are never saved. */
    void openWindow (const juce::File& file)
    {
        settings = std::make_unique<juce::PropertiesFile> (file, juce::PropertiesFile::Options());
        const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(), background, settings.get(), false);
        mainWindow->setVisible (true);
    }

    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}
