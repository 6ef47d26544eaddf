/*
 * Lays out a page's sections in rows. The constructor sums each row's width weights and keeps its
 * tallest height weight; resized scales every weight by the page's width over the widest row and
 * its height over the summed row heights. Rows follow the vector's order, and a new row starts at
 * the left edge and bottom of its anchor in the row before.
 */
#include "JUCEui/UI/Page.h"

#include <algorithm>
#include <map>

Page::Page (std::vector<UISection> pageSections, std::string pageName)
    : sections (std::move (pageSections))
    , name (std::move (pageName))
{
    // Each row's height is the largest of its sections', so that every section stays inside the page.
    std::map<int, std::pair<float, float>> rows; // row -> (width, height)
    for (const auto& placed : sections)
    {
        // With rows of widths 1 and 2 at height 1, and width 1 at height 2, maxRowWidth is 3 and
        // totalHeight is 3.
        auto& [width, height] = rows[placed.row];
        width += placed.width;
        height = std::max (height, placed.height);
    }
    for (const auto& [row, size] : rows)
    {
        maxRowWidth = std::max (maxRowWidth, size.first);
        totalHeight += size.second;
    }
}

void Page::showSections()
{
    for (const auto& placed : sections)
        if (placed.section != nullptr)
            addAndMakeVisible (*placed.section);
}

void Page::resized()
{
    if (sections.empty() || maxRowWidth <= 0.0f || totalHeight <= 0.0f)
        return;
    float x = 0.0f, y = 0.0f;
    int currentRow = sections.front().row;
    std::vector<float> leftEdges, bottomEdges;
    for (const auto& placed : sections)
    {
        if (placed.row != currentRow)
        {
            // A new row starts under the anchor section of the row above.
            const auto anchor = static_cast<std::size_t> (juce::jlimit (0, static_cast<int> (leftEdges.size()) - 1, placed.anchor));
            x = leftEdges.empty() ? 0.0f : leftEdges[anchor];
            y = bottomEdges.empty() ? y : bottomEdges[anchor];
            leftEdges.clear();
            bottomEdges.clear();
            currentRow = placed.row;
        }
        const auto height = placed.height * static_cast<float> (getHeight()) / totalHeight;
        const auto width = placed.width * static_cast<float> (getWidth()) / maxRowWidth;
        if (placed.section != nullptr)
            placed.section->setBounds (static_cast<int> (x), static_cast<int> (y), static_cast<int> (width), static_cast<int> (height));
        leftEdges.push_back (x);
        bottomEdges.push_back (y + height);
        x += width;
    }
}
