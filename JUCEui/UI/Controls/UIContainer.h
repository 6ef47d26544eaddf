#pragma once

#include "AudioStuff/Common/Parameters/ParameterBase.h"
#include "JUCEui/LookAndFeel/CommonLookAndFeel.h"
#include "JUCEui/LookAndFeel/WindowScale.h"
#include "JUCEui/UI/Controls/ControlKeys.h"
#include "JUCEui/UI/Controls/HostParameterAttachment.h"
#include "JUCEui/UI/Controls/Icons/IconPath.h"
#include "JUCEui/UI/Controls/KernelFeedback.h"
#include "JUCEui/UI/Controls/UIContainerDelegate.h"
#include "JUCEui/UI/Controls/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <vector>

/** The base of every parameter control: a component with a title row, margins from the editor's
    window scale, a grey state, an accent colour, and right-click reporting to a delegate.

    A control registers the look-and-feels and drawing views it owns once (registerLookAndFeel,
    registerView); setMainColor, setIsGrey and setWindowScale then reach all of them from here.

    Each control holds an attachment to the host parameter of its parameter. attach() connects it
    through the processor's change hub and hands the control its kernel feedback; update(), which
    the editor's timer calls on the message thread while needsUpdate is set, takes a value that
    arrived and shows it (showHostValue). Everything runs on the message thread.

    An attached control takes the keyboard focus (a click or Tab) and works by keys (keyPressed):
    arrows step its value, Page keys step farther, Home and End go to its limits, Delete and
    Backspace to its default, Return and Space open the control editor (a button toggles). Each
    key is one gesture and one undo step; other keys go on to the editor and the host. */
class UIContainer : public juce::Component
{
public:
    /** A control without a parameter. */
    explicit UIContainer (std::string label);

    /** A control of `parameter` (borrowed; may be null) titled `label` (shown upper-cased). */
    UIContainer (ParameterBase* parameter, std::string label);

    ~UIContainer() override;

    /** Stores the parameter shown. */
    virtual void setParameter (ParameterBase* newParameter);

    /** Attaches the control to the host parameter of its parameter through `hub` and shows its
        current value; a control that shows kernel feedback takes its sources from `feedback`.
        Nothing for a parameter without a host parameter. Called once, by the editor. */
    virtual void attach (ParameterChangeHub& hub, const KernelFeedback& feedback);

    /** Sets the accent colour, on every registered look-and-feel that follows it and every
        registered view; subclasses recolour their other parts. */
    virtual void setMainColor (juce::Colour colour);

    /** Greys the control out (or back): the title and every registered look-and-feel and view. */
    virtual void setIsGrey (bool grey);

    /** Applies what changed since the last call: here, a host value that arrived (showHostValue).
        The editor's timer calls it while needsUpdate is set. */
    virtual void update();

    /** Draws the control, and its registered look-and-feels, at the sizes of `scale` (the
        editor's), which must outlive the control. */
    virtual void setWindowScale (const WindowScale& scale);

    [[nodiscard]] const WindowScale& getWindowScale() const noexcept { return *windowScale; }
    [[nodiscard]] juce::Colour getMainColor() const noexcept { return mainColour; }
    [[nodiscard]] bool getIsGrey() const noexcept { return isGrey; }
    [[nodiscard]] const std::string& getTitleText() const noexcept { return title; }

    /** The parameter's caption ("MID OUTPUT BUS", as the control editor titles it), or for a
        control without a parameter its title: the name that tooltips and screen readers give. */
    [[nodiscard]] std::string getDisplayName() const;

    /** The key's action on the control's value (see the class comment); false, doing nothing,
        for a key that no control uses. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The components that take the keyboard focus for this control, in Tab order: the control
        itself once attached, nothing for a display; the crossover bar gives its two handles. */
    [[nodiscard]] virtual std::vector<juce::Component*> getFocusTargets();

    /** The names this control shows for its parameter's whole values, from the range's start, in
        the order it shows them: what people type in the control editor. Empty for a control that
        names no values. */
    [[nodiscard]] virtual juce::StringArray getItemNames() const { return {}; }

    /** Sets the title (shown upper-cased) and the accessible title. */
    void setTitle (const std::string& label);

    /** Shows or hides the title row. */
    void setDisplayTitle (bool display);

    void setUseMargins (bool horizontal, bool vertical);
    void setUseMargins (bool left, bool right, bool top, bool bottom);

    [[nodiscard]] float getLeftMargin() const;
    [[nodiscard]] float getRightMargin() const;
    [[nodiscard]] float getTopMargin() const;
    [[nodiscard]] float getBottomMargin() const;

    /** The title row's height: 1.2 times the value font, or 0 while the title is hidden. */
    [[nodiscard]] float getLabelHeight() const;

    /** Draws `icon` in the title row (null for none). */
    void setIconPath (std::unique_ptr<IconPath> icon);

    /** The host's name of each whole value of the control's parameter, from its range's start
        ("Sine", "Output 2", "2bars"); empty for a continuous parameter or before attach. */
    [[nodiscard]] juce::StringArray getHostItemNames() const;

    /** A parameter's readable name in upper case, as the control editor titles it ("LOW MUTE"). */
    static std::string captionOf (const ParameterBase& shown);

    void paint (juce::Graphics& g) override;
    void resized() override;

    UIContainerDelegate* delegate = nullptr;

    /** Short connector lines at the left (entry 0) and right (entry 1) edges. */
    std::vector<bool> sideLines{false, false};

    /** Whether the editor's timer calls update() on every tick. */
    bool needsUpdate = false;

protected:
    /** Whether a registered look-and-feel takes the control's accent colour. */
    enum class ColourRule
    {
        followsControl,
        keepsOwn
    };

    /** Lets colour (by `rule`), grey state and window scale reach `lookAndFeel`, which the control
        owns; applies the current ones at once. Once per look-and-feel. */
    void registerLookAndFeel (CommonLookAndFeel& lookAndFeel, ColourRule rule = ColourRule::followsControl);

    /** Lets colour and grey state reach `view`, which the control owns; applies the current ones
        at once. Once per view. */
    void registerView (UIView& view);

    /** Reports a right-click to the delegate with the parameter's caption; the double slider
        reports its two parameters. */
    virtual void reportRightClick();

    /** Lays out the title row; subclasses call it first in resized(). */
    void layoutTitle();

    /** Called once the attachment found its host parameter, before the first value shows: names
        the inner components for screen readers, takes the host parameter's range. */
    virtual void onAttached() {}

    /** Shows a value (parameter units) that arrived from the host. */
    virtual void showHostValue (float) {}

    /** Does what a key asks of the control (see keyPressed); here, for every control of one host
        parameter: steps, limits and the default through the attachment, each one undo step, and
        Return or Space opening the control editor. */
    virtual void performKeyAction (ControlKeys::Action action);

    /** Whether the control lists items downwards or along a row (buttons, a menu), so that Up and
        Page Up go back towards its first item, as in a list. */
    [[nodiscard]] virtual bool isItemList() const { return false; }

    /** The sign a value step takes on screen: -1 for a control drawn the other way round. */
    [[nodiscard]] virtual float stepDirection() const { return 1.0f; }

    HostParameterAttachment attachment;
    ParameterBase* parameter = nullptr;
    bool isGrey = false;
    juce::Colour mainColour;
    float titleHeight = defaultTitleHeight;
    bool displayTitle = true;
    juce::Label titleLabel;

private:
    /** Catches right-button presses on the control and every child. */
    struct RightClickListener : juce::MouseListener
    {
        explicit RightClickListener (UIContainer& c)
            : container (c)
        {
        }
        void mouseDown (const juce::MouseEvent& e) override;
        UIContainer& container;
    };

    struct RegisteredLookAndFeel
    {
        CommonLookAndFeel* lookAndFeel;
        ColourRule rule;
    };

    static constexpr float defaultTitleHeight = 24.0f;

    std::vector<RegisteredLookAndFeel> lookAndFeels;
    std::vector<UIView*> views;

    const WindowScale* windowScale = &WindowScale::unscaled();
    std::string title;
    std::unique_ptr<IconPath> iconPath;
    juce::Path icon;
    bool useLeftMargin = true, useRightMargin = true, useTopMargin = true, useBottomMargin = true;
    RightClickListener rightClickListener{*this};

    JUCE_DECLARE_NON_COPYABLE (UIContainer)
};
