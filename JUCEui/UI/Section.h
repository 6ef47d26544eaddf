#pragma once

#include "JUCEui/UI/Controls/UIContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class OnOffContainer;
struct ParameterGroup;

/** One control slot of a column: its parameter, its height and the space above it (in the
    section's height units), its width as a multiple of its column's, and further parameters whose
    controls take turns in the same place. */
struct UIParameter
{
    UIParameter (int index, float slotHeight, float space = 0.0f, float width = 1.0f, std::vector<int> stacked = {})
        : parameterIndex (index)
        , height (slotHeight)
        , spaceAbove (space)
        , widthFactor (width)
        , stackedParameters (std::move (stacked))
    {
    }

    int parameterIndex = -1;
    float height = 1.0f;
    float spaceAbove = 0.0f;
    float widthFactor = 1.0f;
    std::vector<int> stackedParameters;
};

/** A column of slots, top to bottom, with its width weight within the section. */
struct UIColumn
{
    std::vector<UIParameter> parameters;
    float width = 1.0f;
};

/** True when no slot of `columns` shows `parameterIndex` (stacked parameters are not searched). */
bool checkIfStateParamIsInStack (const std::vector<UIColumn>& columns, int parameterIndex);

/** A titled, tinted block of columns of controls. All its controls take its colour. With a state
    parameter outside its columns, that parameter's on/off control sits left of the title as a
    power button; with greyAllWithState the section's controls grey out while it is off. */
class Section : public juce::Component
{
public:
    Section (std::vector<UIColumn> columns, std::string title, juce::Colour colour, int stateParameter, int ledParameter, bool hideTitle,
             bool drawBackground, bool greyAllWithState);
    ~Section() override;

    /** The parameters shown: the state and LED parameters, then slot by slot with stacked ones. */
    [[nodiscard]] std::vector<int> getParams() const;
    [[nodiscard]] bool containsParam (int index) const;

    /** Makes the control of `index` a child: the power button, or a slot's control. */
    void addControl (int index, UIContainer* control);

    /** Colours every control and hides the stacked ones (the editor shows the right one). */
    void initControls();

    /** Recolours the title and every control whose index is not in `keep`. */
    void setColor (juce::Colour newColour, const std::vector<int>& keep);

    [[nodiscard]] int getColumnCount() const noexcept { return static_cast<int> (columns.size()); }
    [[nodiscard]] juce::Colour getColour() const noexcept { return colour; }
    [[nodiscard]] const std::vector<UIColumn>& getColumns() const noexcept { return columns; }

    /** The group that greys the section with its state parameter, or null. */
    [[nodiscard]] ParameterGroup* getGroup() const noexcept { return group.get(); }

    /** The control of a slot's parameter, or null. */
    [[nodiscard]] UIContainer* getControl (int index) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Draws the title at the sizes of `scale` (the editor's), which must outlive the section. */
    void setWindowScale (const WindowScale& scale);

private:
    void colourControl (int index, bool hideStacked);

    std::vector<UIColumn> columns;
    juce::Colour colour;
    std::string title;
    juce::Label titleLabel;
    std::map<int, UIContainer*> controls;
    juce::Rectangle<int> contentBounds;
    float titleHeight = 0.0f;
    bool hideTitle;
    bool drawBackground;
    int stateParameter;
    int ledParameter;
    OnOffContainer* stateButton = nullptr;
    UIContainer* led = nullptr;
    bool stateParameterNotInColumns = false;
    std::unique_ptr<ParameterGroup> group;
    const WindowScale* windowScale = &WindowScale::unscaled();
};
