#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** Moves the keyboard focus (Tab, Shift+Tab) through a fixed order of components, the editor's
    reading order, instead of by their positions: of the order, only the components showing,
    enabled and taking the focus count. A component inside an entry (a control's button) stands at
    its entry's place. A press on a component that takes no focus leaves it to the parent, as if
    there were no order. */
class ReadingOrderTraverser : public juce::ComponentTraverser
{
public:
    /** `order` gives the whole order each time it is asked (controls show and hide). */
    explicit ReadingOrderTraverser (std::function<std::vector<juce::Component*>()> order);

    juce::Component* getDefaultComponent (juce::Component* parentComponent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parentComponent) override;

    /** The entry of `order` that is `component` or holds it; null for none. */
    static juce::Component* entryOf (const std::vector<juce::Component*>& order, juce::Component* component);

private:
    [[nodiscard]] juce::Component* step (juce::Component* current, bool forwards);

    std::function<std::vector<juce::Component*>()> order;
};
