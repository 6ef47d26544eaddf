#pragma once

#include "JUCEui/Editors/PluginDesign.h"

#include <memory>

/** The product's window as data: 850 x 390 at scale 1 (0.8 to 1.5 times that), one page of three
    sections side by side (LFO A, EQ, LFO B at 1.0 : 1.1 : 1.0), the control of every parameter,
    the offsets greyed while their LFO runs free, the gains greyed while their band is muted, and
    the free and synced rate knobs taking turns with the sync mode. */
class WavoloEQDesign : public PluginDesign
{
public:
    WavoloEQDesign();
    ~WavoloEQDesign() override;

    std::vector<ParameterGroup*> getParameterGroups() override;
    std::vector<MutableGroup*> getMutableGroups() override;
    std::vector<Page*> getUiStack() override;
    std::map<int, ParameterUISettings> getUiSettings() override;
    const juce::XmlElement* getAppLogo() const override { return appLogo.get(); }
    const juce::XmlElement* getKelmorLogo() const override { return kelmorLogo.get(); }
    juce::String getProductName() const override { return "KELMOR Wavolo EQ"; }
    juce::String getVersion() const override;
    juce::String getVersionCheckAddress() const override;

    /** The categories the factory presets carry, in alphabetical order: the browser filters by
        them and the save-as dialog tags new presets with them. */
    std::vector<juce::String> getCategories() const override;

    /** No pack information panel: the product ships one factory folder and no packs. */
    bool showPresetPackInfo() const override { return false; }

    /** The product logo's SVG document. */
    static const char* const productLogoSvg;

private:
    std::unique_ptr<juce::XmlElement> kelmorLogo;
    std::unique_ptr<juce::XmlElement> appLogo;
    std::unique_ptr<Section> lfoASection, eqSection, lfoBSection;
    std::unique_ptr<Page> page;
    std::vector<std::unique_ptr<ParameterGroup>> parameterGroups;
    std::vector<std::unique_ptr<MutableGroup>> mutableGroups;
};
