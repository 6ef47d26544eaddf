#pragma once

#include "JUCEui/UI/Section.h"

#include <string>
#include <vector>

/** One section placed on a page: its width weight within its row, its row, its height weight,
    and for the first section of a new row, which section of the row above it starts under. */
struct UISection
{
    Section* section = nullptr;
    float width = 1.0f;
    int row = 0;
    float height = 1.0f;
    int anchor = 0;
};

/** A page of the editor: sections laid out in rows by their weights. */
class Page : public juce::Component
{
public:
    /** Makes every section a child (the editor shows them when the page is first selected). */
    Page (std::vector<UISection> sections, std::string name);

    [[nodiscard]] const std::vector<UISection>& getSections() const noexcept { return sections; }
    [[nodiscard]] const std::string& getName() const noexcept { return name; }

    /** Makes each section a visible child. */
    void showSections();

    void resized() override;

private:
    std::vector<UISection> sections;
    std::string name;
    float maxRowWidth = 0.0f;
    float totalHeight = 0.0f;
};
