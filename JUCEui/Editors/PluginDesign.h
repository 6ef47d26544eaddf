#pragma once

#include "JUCEui/UI/Controls/UIContainer.h"
#include "JUCEui/UI/Header/PluginHeader.h"
#include "JUCEui/UI/LinkLauncher.h"
#include "JUCEui/UI/Page.h"
#include "JUCEui/UI/ParameterGroup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

/** How one parameter is shown: its control type (negative: no control), title, further parameters
    the same control drives, item labels, connector lines and extra colours. */
struct ParameterUISettings
{
    ParameterUISettings() = default;
    ParameterUISettings (std::string label, int type, std::vector<int> linkedParameters = {}, std::vector<std::string> itemLabels = {},
                         std::vector<bool> sideLines = {false, false}, std::vector<juce::Colour> colours = {});

    std::string label;
    int type = -1;
    std::vector<int> linkedParameters;
    std::vector<std::string> itemLabels;
    std::vector<bool> sideLines{false, false};
    std::vector<juce::Colour> colours;

    /** Written by the editor: the colour of the section that holds the control. */
    juce::Colour sectionColour = juce::Colours::black;
};

/** Controls that take turns in one place: alternative i is shown while the parameter's value is i. */
struct MutableGroup
{
    int parameterIndex = -1;
    std::vector<std::vector<int>> alternatives;
    bool dirty = false;
    int currentValue = 0;
};

/** Everything particular to one product's window, as data: pages, sections, the control of each
    parameter, the greying and swapping rules, the base size and scale limits, the logos. */
class PluginDesign
{
public:
    virtual ~PluginDesign() = default;

    /** The groups whose states grey controls out. */
    virtual std::vector<ParameterGroup*> getParameterGroups() { return {}; }

    /** The groups whose parameter chooses which controls show. */
    virtual std::vector<MutableGroup*> getMutableGroups() { return {}; }

    /** The colour of a modulation target that is no parameter: the background for "None", the
        warm white otherwise. */
    virtual juce::Colour getCustomColorForModulationDestination (const std::string& name) const;

    /** Timer calls per second of the editor. */
    virtual int getRefreshRate() const { return defaultRefreshRateHz; }

    /** The refresh rate unless a design chooses another: 60 per second, a display's usual rate. */
    static constexpr int defaultRefreshRateHz = 60;

    /** The pages, in page-selector order. */
    virtual std::vector<Page*> getUiStack() = 0;

    /** How each parameter index is shown; a fresh map on each call. */
    virtual std::map<int, ParameterUISettings> getUiSettings() = 0;

    /** The product's logo as an SVG document, or null. */
    virtual const juce::XmlElement* getAppLogo() const { return nullptr; }

    /** The maker's logo as an SVG document, or null. */
    virtual const juce::XmlElement* getKelmorLogo() const = 0;

    /** Preset categories the browser filters by. */
    virtual std::vector<juce::String> getCategories() const { return {}; }

    /** Whether the browser shows the pack information panel. */
    virtual bool showPresetPackInfo() const { return false; }

    /** The product's name as the header and the about panel show it. */
    virtual juce::String getProductName() const = 0;

    /** This build's version ("1.2.0"). */
    virtual juce::String getVersion() const = 0;

    /** Where the header asks whether a newer version exists; empty (the default) for no check. */
    virtual juce::String getVersionCheckAddress() const { return {}; }

    /** Stores the pages and the settings map and creates the header (replacing an earlier one).
        The editor calls it once, before any control exists. */
    void build (const std::string& productId);

    /** The header bar, created by build. */
    std::unique_ptr<PluginHeader> header;

    /** Opens the header's and the about panel's links; set it before build (tests record them). */
    LinkLauncher openLink = openInDefaultBrowser;

    std::vector<Page*> uiStack;
    std::map<int, ParameterUISettings> uiSettings;
    int baseWidth = 0;
    int baseHeight = 0;
    float minScale = 1.0f;
    float maxScale = 1.0f;
};
