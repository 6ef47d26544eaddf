/*
 * Fills in a product's design: the settings constructor moves its arguments into the fields, the
 * modulation colour chooses between two theme colours, and build stores the pages and settings
 * from the virtual getters, then creates the header.
 */
#include "JUCEui/Editors/PluginDesign.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

#include <algorithm>

ParameterUISettings::ParameterUISettings (std::string settingsLabel, int controlType, std::vector<int> linked, std::vector<std::string> items,
                                          std::vector<bool> lines, std::vector<juce::Colour> extraColours)
    : label (std::move (settingsLabel))
    , type (controlType)
    , linkedParameters (std::move (linked))
    , itemLabels (std::move (items))
    , sideLines (std::move (lines))
    , colours (std::move (extraColours))
{
}

juce::Colour PluginDesign::getCustomColorForModulationDestination (const std::string& name) const
{
    return name == "None" ? Kelmor::background : Kelmor::white;
}

void PluginDesign::build (const std::string& productId)
{
    uiStack = getUiStack();
    uiSettings = getUiSettings();

    // Stays null when the design gives no address, so the header is created without a version
    // check.
    const VersionCheck* versionCheck = nullptr;
    // The product id goes on the address as its "product" query parameter.
    if (const auto address = getVersionCheckAddress(); address.isNotEmpty())
        versionCheck = VersionCheck::forThisProcess (juce::URL (address).withParameter ("product", juce::String (productId)).toString (true), getVersion());
    // Assigning replaces any header an earlier build made.
    header = std::make_unique<PluginHeader> (getAppLogo(), getKelmorLogo(), PluginHeader::Product{getProductName(), getVersion(), productId}, versionCheck,
                                             openLink, getCategories(), showPresetPackInfo());
}
