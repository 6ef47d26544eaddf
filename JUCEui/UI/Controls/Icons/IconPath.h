#pragma once

#include <juce_graphics/juce_graphics.h>

/** A vector icon, drawn as an outline to be stroked. Icons hold no data: each call builds the
    path for the given size. All icons ignore x and y and draw in the box (0, 0, width, height);
    callers position the result with a transform. Sizes of zero give degenerate but finite paths. */
class IconPath
{
public:
    virtual ~IconPath() = default;

    /** The icon's outline in the box (0, 0, width, height). */
    [[nodiscard]] virtual juce::Path path (float x, float y, float width, float height) const = 0;
};

/** A U-turn arrow pointing left (undo); mirror it horizontally for redo. */
class UndoPath : public IconPath
{
public:
    [[nodiscard]] juce::Path path (float x, float y, float width, float height) const override;
};

/** The five face of a die (randomise). */
class DicePath : public IconPath
{
public:
    [[nodiscard]] juce::Path path (float x, float y, float width, float height) const override;
};

/** A box with an arrow leaving its top-right corner (open a web page). */
class WebUrlPath : public IconPath
{
public:
    [[nodiscard]] juce::Path path (float x, float y, float width, float height) const override;
};

/** A five-pointed star (favourite), sized and centred by the height only; it may also be filled. */
class StarPath : public IconPath
{
public:
    [[nodiscard]] juce::Path path (float x, float y, float width, float height) const override;
};

/** A folder (preset pack). */
class PresetPackPath : public IconPath
{
public:
    [[nodiscard]] juce::Path path (float x, float y, float width, float height) const override;
};
