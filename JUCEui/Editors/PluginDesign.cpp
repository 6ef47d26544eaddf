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

ParameterGroup::ParameterGroup (std::vector<StateParameter> groupStates, std::vector<int> controlled, bool any)
    : states (std::move (groupStates))
    , parameters (std::move (controlled))
    , anyState (any)
{
}

bool ParameterGroup::isEnabled() const
{
    const auto isAmongValues = [] (const StateParameter& state)
    { return std::find (state.values.begin(), state.values.end(), state.currentValue) != state.values.end(); };
    if (anyState)
        return std::any_of (states.begin(), states.end(), [&] (const StateParameter& state)
                            { return state.values.empty() ? state.currentValue > 0 : isAmongValues (state); });
    return std::all_of (states.begin(), states.end(), [&] (const StateParameter& state)
                        { return state.values.empty() ? state.currentValue != 0 : isAmongValues (state); });
}

juce::Colour PluginDesign::getCustomColorForModulationDestination (const std::string& name) const
{
    return name == "None" ? Kelmor::background : Kelmor::white;
}

void PluginDesign::build (const std::string& productId)
{
    uiStack = getUiStack();
    uiSettings = getUiSettings();

    const VersionCheck* versionCheck = nullptr;
    if (const auto address = getVersionCheckAddress(); address.isNotEmpty())
        versionCheck = VersionCheck::forThisProcess (juce::URL (address).withParameter ("product", juce::String (productId)).toString (true), getVersion());
    header = std::make_unique<PluginHeader> (getAppLogo(), getKelmorLogo(), PluginHeader::Product{getProductName(), getVersion(), productId}, versionCheck,
                                             openLink, getCategories(), showPresetPackInfo());
}

bool checkIfStateParamIsInStack (const std::vector<UIColumn>& columns, int parameterIndex)
{
    for (const auto& column : columns)
        for (const auto& slot : column.parameters)
            if (slot.parameterIndex == parameterIndex)
                return false;
    return true;
}
