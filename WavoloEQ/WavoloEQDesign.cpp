/*
 * Describes the equaliser's editor: one page holding three sections (LFO A, EQ, LFO B) built from
 * weighted columns of parameter indices. It also sets each parameter's control kind and labels,
 * the greying rules, and the swap between sync rate and free rate. The constructor builds the
 * sections first, then the page that holds them, then the groups. The destructor tears the page
 * down before the sections. The getters hand out raw pointers into members that this design owns.
 */
#include "WavoloEQ/WavoloEQDesign.h"

#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "FontData.h"
#include "JUCEui/Editors/ContainerBuilder.h"
#include "JUCEui/LookAndFeel/Kelmor.h"
#include "WavoloEQ/EQ3Parameter.h"

using namespace EQ3Parameter;

namespace
{
std::unique_ptr<juce::XmlElement> parseSvg (const char* text)
{
    // juce::XmlDocument::parse returns null when the text is not valid XML, so a logo member may
    // end up empty.
    return juce::XmlDocument::parse (juce::String::fromUTF8 (text));
}

/** The columns of an LFO section: sync and shape; rate (free and synced in one place), offset and
    stereo phase; target above amount; the meter in a narrow column. */
std::vector<UIColumn> lfoColumns (int syncMode, int type, int freeRate, int syncRate, int offset, int phase, int destination, int amount, int meter)
{
    // The meter column gets width weight 0.4 against 1.0 for the other three, and the free rate
    // item also names syncRate as the entry that shares its place.
    return {{{{syncMode, 1.0f}, {type, 2.0f}}, 1.0f},
            {{{freeRate, 1.0f, 0.0f, 1.0f, {syncRate}}, {offset, 1.0f}, {phase, 1.0f}}, 1.0f},
            {{{destination, 0.7f}, {amount, 2.3f}}, 1.0f},
            {{{meter, 3.0f}}, 0.4f}};
}

/** The EQ section: the crossover bar across the top of all three band columns, then each band's
    gain, mute and output bus. */
std::vector<UIColumn> eqColumns()
{
    // The crossover item's fourth value, 3.0, is its span over the three band columns. The mid and
    // high gains carry 0.7 as a third value, equal to the crossover's weight, to line up under the
    // bar.
    return {{{{LowFrequency, 0.7f, 0.0f, 3.0f}, {GainLow, 3.0f}, {MuteLow, 0.4f}, {OutputLow, 0.9f}}, 1.0f},
            {{{GainMid, 3.0f, 0.7f}, {MuteMid, 0.4f}, {OutputMid, 0.9f}}, 1.0f},
            {{{GainHigh, 3.0f, 0.7f}, {MuteHigh, 0.4f}, {OutputHigh, 0.9f}}, 1.0f}};
}

std::unique_ptr<Section> makeSection (std::vector<UIColumn> columns, const char* title, juce::Colour colour)
{
    return std::make_unique<Section> (std::move (columns), title, colour, -1, -1, false, true, true);
}
} // namespace

WavoloEQDesign::WavoloEQDesign()
    : kelmorLogo (parseSvg (FontData::KELMOR_svg))
    , appLogo (parseSvg (productLogoSvg))
    , lfoASection (makeSection (lfoColumns (LfoASyncMode, LfoAType, LfoAFreeRate, LfoASyncRate, LfoAOffset, LfoAPhase, LfoADestination, LfoAAmount, LfoAMeter), "LFO A", Kelmor::orange))
    , eqSection (makeSection (eqColumns(), "EQ", Kelmor::blue))
    , lfoBSection (makeSection (lfoColumns (LfoBSyncMode, LfoBType, LfoBFreeRate, LfoBSyncRate, LfoBOffset, LfoBPhase, LfoBDestination, LfoBAmount, LfoBMeter), "LFO B", Kelmor::yellow))
{
    // With scales from 0.8 to 1.5, the 850 by 390 base ranges from 680 by 312 up to 1275 by 585.
    baseWidth = 850;
    baseHeight = 390;
    minScale = 0.8f;
    maxScale = 1.5f;

    // The EQ section's weight is 1.1 against 1.0 for each LFO, so of the 3.1 total it takes about
    // 35 percent.
    page = std::make_unique<Page> (std::vector<UISection>{{lfoASection.get(), 1.0f, 0, 1.0f, 0}, {eqSection.get(), 1.1f, 0, 1.0f, 0}, {lfoBSection.get(), 1.0f, 0, 1.0f, 0}}, "");

    // Sync mode 0 is BEAT: the offset applies only then. A muted band's gain does nothing.
    const std::pair<int, int> greying[] = {{LfoASyncMode, LfoAOffset}, {LfoBSyncMode, LfoBOffset}, {MuteLow, GainLow}, {MuteMid, GainMid}, {MuteHigh, GainHigh}};
    // Each pair becomes one ParameterGroup, with the state parameter listed at value 0 and one
    // controlled index; a new greying rule is one more pair.
    for (const auto& [state, controlled] : greying)
        parameterGroups.push_back (std::make_unique<ParameterGroup> (std::vector<ParameterGroup::StateParameter>{{state, {0}, 0}}, std::vector<int>{controlled}, false));

    // The options run syncRate then freeRate, matching SyncMode synced = 0 and free = 1, so the
    // sync mode value picks which rate control fills the shared place.
    mutableGroups.push_back (std::make_unique<MutableGroup> (MutableGroup{LfoASyncMode, {{LfoASyncRate}, {LfoAFreeRate}}, false, 0}));
    mutableGroups.push_back (std::make_unique<MutableGroup> (MutableGroup{LfoBSyncMode, {{LfoBSyncRate}, {LfoBFreeRate}}, false, 0}));
}

// The page goes first: it holds the sections as children.
WavoloEQDesign::~WavoloEQDesign()
{
    // The sections are released in reverse of their order in the initialiser list.
    page.reset();
    lfoBSection.reset();
    eqSection.reset();
    lfoASection.reset();
}

std::vector<juce::String> WavoloEQDesign::getCategories() const
{
    return {"ambient", "bass", "creative", "drums", "lo-fi", "mixing", "rhythmic", "stereo", "utility", "vocal"};
}

std::vector<ParameterGroup*> WavoloEQDesign::getParameterGroups()
{
    // The pointers stay owned by parameterGroups and are valid only while this design lives.
    std::vector<ParameterGroup*> groups;
    for (auto& group : parameterGroups)
        groups.push_back (group.get());
    return groups;
}

std::vector<MutableGroup*> WavoloEQDesign::getMutableGroups()
{
    std::vector<MutableGroup*> groups;
    for (auto& group : mutableGroups)
        groups.push_back (group.get());
    return groups;
}

std::vector<Page*> WavoloEQDesign::getUiStack()
{
    return {page.get()};
}

std::map<int, ParameterUISettings> WavoloEQDesign::getUiSettings()
{
    // The knob shows each rate by the name hosts show.
    std::vector<std::string> syncRateLabels;
    // Label i is rateToString(i), so the knob's labels follow the sync rate values 0 to
    // numSyncRates - 1.
    syncRateLabels.reserve (static_cast<std::size_t> (ParameterTemplates::numSyncRates));
    for (int rate = 0; rate < ParameterTemplates::numSyncRates; ++rate)
        syncRateLabels.push_back (ParameterTemplates::rateToString (rate));
    const std::vector<std::string> shapes{"sin", "tri", "saw", "isaw", "sqr", "rand"};

    std::map<int, ParameterUISettings> settings;
    // One double slider drives both crossovers, so HighFrequency gets no entry of its own. Its
    // three colours are the band shades used in WavoloEQControlStyle.
    settings[LowFrequency] = {"", ContainerBuilder::doubleSlider, {HighFrequency}, {}, {false, false}, {Kelmor::blue.darker (0.4f), Kelmor::blue, Kelmor::blue.brighter (0.4f)}};
    settings[GainLow] = {"LOW", ContainerBuilder::slider};
    settings[GainMid] = {"MID", ContainerBuilder::slider};
    settings[GainHigh] = {"HIGH", ContainerBuilder::slider};
    for (auto index : {OutputLow, OutputMid, OutputHigh})
        settings[index] = {"OUTPUT BUS", ContainerBuilder::radio, {}, {"1", "2", "3"}};
    for (auto index : {MuteLow, MuteMid, MuteHigh})
        settings[index] = {"", ContainerBuilder::onOff, {}, {"MUTE", "MUTE"}};
    // Each array lists its indices in the order of the structured binding, which is the LfoIndices
    // field order.
    for (auto [syncMode, freeRate, syncRate, offset, phase, amount, destination, type, meter] :
         {std::array<Index, 9>{LfoASyncMode, LfoAFreeRate, LfoASyncRate, LfoAOffset, LfoAPhase, LfoAAmount, LfoADestination, LfoAType, LfoAMeter},
          std::array<Index, 9>{LfoBSyncMode, LfoBFreeRate, LfoBSyncRate, LfoBOffset, LfoBPhase, LfoBAmount, LfoBDestination, LfoBType, LfoBMeter}})
    {
        settings[syncMode] = {"SYNC", ContainerBuilder::radio, {}, {"BEAT", "FREE"}};
        settings[freeRate] = {"RATE", ContainerBuilder::knob};
        // Free rate and sync rate are both titled RATE, since they share one place.
        settings[syncRate] = {"RATE", ContainerBuilder::knob, {}, syncRateLabels};
        settings[offset] = {"OFFSET", ContainerBuilder::knob};
        settings[phase] = {"STEREO", ContainerBuilder::knob};
        settings[amount] = {"AMOUNT", ContainerBuilder::slider};
        settings[destination] = {"TARGET", ContainerBuilder::dropdownList};
        settings[type] = {"SHAPE", ContainerBuilder::radio, {}, shapes};
        settings[meter] = {"", ContainerBuilder::peakMeter};
    }
    return settings;
}

// The product logo: a ring holding three band bars and the wave that moves them.
juce::String WavoloEQDesign::getVersion() const
{
    return WAVOLO_VERSION;
}

juce::String WavoloEQDesign::getVersionCheckAddress() const
{
    return WAVOLO_VERSION_CHECK_URL;
}

// Parsed by the constructor into appLogo, and returned by getStandaloneLogoSvg for the Standalone
// application.
const char* const WavoloEQDesign::productLogoSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 400" width="400" height="400">
  <circle cx="200" cy="200" r="172" fill="none" stroke="#00B8F8" stroke-width="24"/>
  <path fill="#0083B1" d="M112 230h44v80h-44z"/>
  <path fill="#00B8F8" d="M178 170h44v140h-44z"/>
  <path fill="#48CCFA" d="M244 120h44v190h-44z"/>
  <path fill="none" stroke="#EEE2DF" stroke-width="18" stroke-linecap="round" d="M84 200c40-90 76-90 116 0s76 90 116 0"/>
</svg>)svg";
