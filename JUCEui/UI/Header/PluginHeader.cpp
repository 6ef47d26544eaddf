/*
 * Builds the header's children and wires their clicks to the delegate and the overlays. It keeps a
 * copy of the browser's filtered preset list for the arrows, and remembers where a deleted loaded
 * preset stood until another preset is chosen. updateUI, driven by the editor's timer, polls the
 * preset manager's refresh flag and the version check. Layout reads a window scale, which is the
 * unscaled one until setWindowScale replaces it.
 */
#include "JUCEui/UI/Header/PluginHeader.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/PresetManager.h"

#include <algorithm>

// overlaysManager is declared before openLink, so it copies the launcher before the move below
// empties it; `this` becomes the browser's delegate.
PluginHeader::PluginHeader (const juce::XmlElement* productLogoSvg, const juce::XmlElement* makerLogoSvg, Product product, const VersionCheck* check,
                            LinkLauncher launcher, std::vector<juce::String> categories, bool showPackInfo)
    : overlaysManager (productLogoSvg, product.name, product.version, launcher, this, std::move (categories), showPackInfo)
    , versionCheck (check)
    , openLink (std::move (launcher))
    , productId (std::move (product.productId))
    , randomizeButton ("randomize", std::make_unique<DicePath>(), 1.0f)
    , undoButton ("undo", std::make_unique<UndoPath>(), 1.5f)
    , redoButton ("redo", std::make_unique<UndoPath>(), 1.5f, true)
{
    // The product logo button is added only when there is a logo; the maker logo button is added
    // below either way.
    if (productLogoSvg != nullptr)
    {
        productLogo = juce::Drawable::createFromSVG (*productLogoSvg);
        productLogoButton.setImages (productLogo.get());
        addAndMakeVisible (productLogoButton);
    }
    if (makerLogoSvg != nullptr)
    {
        makerLogo = juce::Drawable::createFromSVG (*makerLogoSvg);
        makerLogoButton.setImages (makerLogo.get());
    }

    addAndMakeVisible (versionButton);
    addAndMakeVisible (makerLogoButton);
    // Stays hidden until updateUI learns of a newer version.
    addChildComponent (updateNoticeButton);
    addAndMakeVisible (randomizeButton);
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);
    // Enabled later through canUndo and canRedo.
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);
    addAndMakeVisible (presetArea);
    presetArea.addAndMakeVisible (previousArrow);
    presetArea.addAndMakeVisible (presetNameButton);
    presetArea.addAndMakeVisible (nextArrow);

    // The three text buttons share the member look and feel, which is destroyed before all three
    // buttons, so the destructor detaches them first.
    for (auto* button : {&versionButton, &updateNoticeButton, &presetNameButton})
    {
        button->setLookAndFeel (&lookAndFeel);
        button->setColour (juce::TextButton::buttonOnColourId, Kelmor::background);
    }
    versionButton.setButtonText (product.name + "  v" + product.version);
    versionButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    versionButton.setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
    updateNoticeButton.setColour (juce::TextButton::buttonColourId, Kelmor::red);
    updateNoticeButton.setColour (juce::TextButton::textColourOnId, Kelmor::red);
    presetNameButton.setColour (juce::TextButton::buttonColourId, Kelmor::background);
    presetNameButton.setColour (juce::TextButton::textColourOnId, juce::Colours::grey);
    // Placeholder until a preset manager supplies the loaded preset's name.
    presetNameButton.setButtonText ("DEFAULT");

    randomizeButton.setTooltip ("Randomise");
    undoButton.setTooltip ("Undo");
    redoButton.setTooltip ("Redo");
    makerLogoButton.setTooltip (getKelmorWebsiteUrl().toString (false));

    previousArrow.onClick = [this]
    { onChangePresetClick (false); };
    nextArrow.onClick = [this]
    { onChangePresetClick (true); };
    presetNameButton.onClick = [this]
    { onPresetClick(); };
    productLogoButton.onClick = [this]
    { onAboutClick(); };
    versionButton.onClick = [this]
    { onAboutClick(); };
    makerLogoButton.onClick = [this]
    { openAddress (getKelmorWebsiteUrl()); };
    // The product page is the maker site's "products/" path followed by productId.
    updateNoticeButton.onClick = [this]
    { openAddress (getKelmorWebsiteUrl().getChildURL ("products/" + juce::String (productId))); };
    randomizeButton.onClick = [this]
    { onRandomizeClick(); };
    undoButton.onClick = [this]
    { onUndoClick(); };
    redoButton.onClick = [this]
    { onRedoClick(); };

    // Shows the update notice at once if the version check has already found a newer version.
    updateUI();
}

PluginHeader::~PluginHeader()
{
    for (auto* button : {&versionButton, &updateNoticeButton, &presetNameButton})
        button->setLookAndFeel (nullptr);
}

void PluginHeader::setWindowScale (const WindowScale& scale)
{
    windowScale = &scale;
    lookAndFeel.setScale (scale);
    overlaysManager.getBrowser().setScale (scale);
    // Laid out again at once, so the margins of the new scale apply.
    resized();
}

void PluginHeader::setPresetManager (PresetManager* manager)
{
    presetManager = manager;
    if (presetManager != nullptr)
        overlaysManager.getBrowser().setPresetExtension (presetManager->getPresetExtension());
    showLoadedPresetName();
}

void PluginHeader::setPresets (std::vector<Preset*> list)
{
    // The browser takes its copy before the list is moved into the member.
    overlaysManager.getBrowser().setPresets (list);
    presets = std::move (list);
}

void PluginHeader::setDirectories (const std::vector<PresetDirectory*>& directories)
{
    overlaysManager.getBrowser().setDirectories (directories);
}

void PluginHeader::selectPreset (Preset* preset)
{
    overlaysManager.getBrowser().setSelectedPreset (preset);
}

void PluginHeader::setPresetName (const juce::String& name)
{
    checkPresetName (name);
}

void PluginHeader::showLoadedPresetName()
{
    // Without a preset manager the name falls back to DEFAULT.
    auto* loaded = presetManager != nullptr ? presetManager->getLoadedPreset() : nullptr;

    // Only deleting the loaded preset leaves none loaded: the sound is then in no preset.
    if (presetManager != nullptr && loaded == nullptr)
        presetNameButton.setButtonText (noPresetName);
    else
        checkPresetName (loaded != nullptr ? loaded->name : juce::String ("DEFAULT"));
}

void PluginHeader::checkPresetName (const juce::String& name)
{
    const auto modified = presetManager != nullptr && presetManager->modified.load();
    // With the modified flag set, a preset named Bass shows as *Bass.
    presetNameButton.setButtonText (modified ? "*" + name : name);
}

void PluginHeader::updateUI()
{
    // exchange reads and clears the flag in one atomic step, so a refresh requested in between
    // cannot be cleared without being seen.
    if (presetManager != nullptr && presetManager->refresh.exchange (false))
        showLoadedPresetName();
    // The check stops once the notice is visible; resized then splits the text area between the
    // version and the notice.
    if (versionCheck != nullptr && ! updateNoticeButton.isVisible() && versionCheck->getResult() == VersionCheck::Result::newerAvailable)
    {
        updateNoticeButton.setVisible (true);
        resized();
    }
    // The browser's status bar is refreshed on every call.
    overlaysManager.getBrowser().updateStatusBar();
}

void PluginHeader::onChangePresetClick (bool next)
{
    // Does nothing without a delegate or with an empty list; the empty-list check also keeps the
    // modulo below from dividing by zero.
    if (delegate == nullptr || presets.empty())
        return;
    auto* selected = presetManager != nullptr ? presetManager->getSelectedPreset() : nullptr;
    const auto count = static_cast<std::ptrdiff_t> (presets.size());
    const auto found = std::find (presets.begin(), presets.end(), selected);
    // If the list now holds 4 presets and the deleted one stood at place 4, next wraps to (4 + 0)
    // % 4 = 0 and previous gives (4 + 3) % 4 = 3, the last.
    std::ptrdiff_t index = 0;
    // Adding count - 1 steps back without a negative remainder: with 5 presets, previous from
    // index 0 gives (0 + 4) % 5 = 4, and next from 4 gives 0.
    if (found != presets.end())
        index = ((found - presets.begin()) + (next ? 1 : count - 1)) % count;
    else if (placeOfDeletedPreset.has_value())
        // The preset that followed the deleted one has moved into its place.
        index = (*placeOfDeletedPreset + (next ? 0 : count - 1)) % count;
    else
        index = next ? 0 : count - 1;
    // Cleared before loading, so later arrow clicks follow the selected preset again.
    placeOfDeletedPreset.reset();
    delegate->onPresetSelected (presets[static_cast<std::size_t> (index)]);
}

void PluginHeader::onPresetClick()
{
    overlaysManager.toggle (OverlaysManager::EOverlay::presetBrowser);
}

void PluginHeader::onAboutClick()
{
    overlaysManager.toggle (OverlaysManager::EOverlay::about);
}

void PluginHeader::onRandomizeClick()
{
    if (delegate != nullptr)
        delegate->onRandomize();
}

void PluginHeader::onUndoClick()
{
    if (delegate != nullptr)
        delegate->onUndo();
}

void PluginHeader::onRedoClick()
{
    if (delegate != nullptr)
        delegate->onRedo();
}

void PluginHeader::resized()
{
    // windowScale is never null, because it starts as the unscaled scale.
    const auto margin = windowScale->getHorizontalMargin();
    const auto m = static_cast<int> (margin);
    const auto v = static_cast<int> (windowScale->getVerticalMargin());
    const auto x = m, y = v;
    const auto w = std::max (0, getWidth() - 2 * m);
    const auto s = std::max (0, getHeight() - 2 * v);
    // The product logo sits two further margins inside the left margin.
    const auto logoX = x + static_cast<int> (2.0f * margin);

    productLogoButton.setBounds (logoX, y, s, s);
    makerLogoButton.setBounds (x + std::max (0, w - s), y, s, s);

    // The preset area is a quarter of the inner width, centred: with width 1000 and margin 10, w
    // is 980 and the area is 245 wide at x 377.
    const auto areaWidth = static_cast<int> (static_cast<float> (w) * 0.25f);
    const auto areaX = static_cast<int> (static_cast<float> (w - areaWidth) * 0.5f) + x;
    presetArea.setBounds (areaX, y, areaWidth, s);
    // The arrows are 60 percent of the inner height and vertically centred, in coordinates
    // relative to presetArea.
    const auto arrow = static_cast<int> (static_cast<float> (s) * 0.6f);
    const auto arrowTop = (s - arrow) / 2;
    previousArrow.setBounds (0, arrowTop, arrow, arrow);
    nextArrow.setBounds (std::max (0, areaWidth - arrow), arrowTop, arrow, arrow);
    const auto nameX = previousArrow.getRight() + 2;
    // The name fills the space between the arrows, 2 pixels after the previous arrow and 4 before
    // the next.
    presetNameButton.setBounds (nameX, 0, std::max (0, nextArrow.getX() - 4 - nameX), s);

    // With an update notice the name and version take the upper half and the notice the lower.
    const auto textX = logoX + s + 4;
    // The text area runs from 4 pixels right of the product logo to 4 pixels before the preset
    // area.
    const auto text = juce::Rectangle<int> (textX, y, std::max (0, areaX - textX - 4), s);
    if (updateNoticeButton.isVisible())
    {
        auto upper = text;
        versionButton.setBounds (upper.removeFromTop (s / 2));
        updateNoticeButton.setBounds (upper);
    }
    else
    {
        versionButton.setBounds (text);
        // The hidden notice takes the same bounds but is not drawn.
        updateNoticeButton.setBounds (text);
    }

    // Randomise starts one arrow width right of the preset area, undo one more arrow width after
    // it, and redo sits right against undo.
    randomizeButton.setBounds (areaX + areaWidth + arrow, y, s, s);
    undoButton.setBounds (randomizeButton.getRight() + arrow, y, s, s);
    redoButton.setBounds (undoButton.getRight(), y, s, s);
}

//==============================================================================
void PluginHeader::onPresetDirectorySelected (PresetDirectory* directory)
{
    if (delegate != nullptr)
        delegate->onPresetDirectorySelected (directory);
    // The selected preset stays highlighted when the new folder lists it.
    auto* selected = presetManager != nullptr ? presetManager->getSelectedPreset() : nullptr;
    // Matched by name, not by pointer, against the list as it stands after the delegate's call, so
    // a list the delegate set through setPresets counts.
    if (selected != nullptr && std::any_of (presets.begin(), presets.end(), [selected] (const Preset* each)
                                            { return each->name == selected->name; }))
        overlaysManager.getBrowser().setSelectedPreset (selected);
}

void PluginHeader::onPresetSelected (Preset* preset)
{
    // Choosing a preset ends the arrows' resume-from-the-deleted-place behaviour.
    placeOfDeletedPreset.reset();
    if (delegate != nullptr)
        delegate->onPresetSelected (preset);
}

void PluginHeader::onSavePreset()
{
    // Any other case, including having no preset manager, goes to the save-as dialog.
    if (presetManager != nullptr && presetManager->isUserPresetLoaded())
    {
        if (delegate != nullptr)
            delegate->savePreset (presetManager->getLoadedPreset());
    }
    else
    {
        overlaysManager.getBrowser().showSaveAsDialog();
    }
}

void PluginHeader::onSavePresetAs (juce::String name, std::vector<juce::String> categories, bool replaceConfirmed)
{
    if (delegate != nullptr)
        delegate->savePresetAs (std::move (name), std::move (categories), replaceConfirmed);
}

void PluginHeader::onDeletePreset()
{
    if (delegate == nullptr || presetManager == nullptr || ! presetManager->isUserPresetLoaded())
        return;
    auto* loaded = presetManager->getLoadedPreset();
    // The place is taken before deletePreset, which may change the loaded preset and the list; a
    // preset that is not listed leaves no place.
    const auto found = std::find (presets.begin(), presets.end(), loaded);
    const auto place = found - presets.begin();
    const auto wasListed = found != presets.end();
    delegate->deletePreset (loaded);
    // Deleted when nothing is loaded any more: the arrows go on from its place.
    if (wasListed && presetManager->getLoadedPreset() == nullptr)
        placeOfDeletedPreset = place;
    // Shows noPresetName when the deletion left nothing loaded.
    showLoadedPresetName();
}

void PluginHeader::onSelectedCategoriesChanged (std::vector<juce::String> categories)
{
    if (delegate != nullptr)
        delegate->onSelectedCategoriesChanged (std::move (categories));
}

void PluginHeader::onSearchStringChanged (juce::String text)
{
    if (delegate != nullptr)
        delegate->onSearchStringChanged (std::move (text));
}

void PluginHeader::onPresetFav (Preset* preset)
{
    if (delegate != nullptr)
        delegate->onPresetFav (preset);
}

void PluginHeader::onPresetBrowserShown()
{
    if (delegate != nullptr)
        delegate->onPresetBrowserOpened();
}

void PluginHeader::openAddress (const juce::URL& address)
{
    // An empty launcher does nothing; a launcher that returns false leads to an alert carrying the
    // address, so the address can still be read.
    if (openLink && ! openLink (address))
        overlaysManager.displayAlert (noBrowserMessage() + "\n" + address.toString (false));
}
