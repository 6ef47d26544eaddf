/*
 * Tests ParameterList through a small subclass with two template-based DSP entries around a UI
 * entry at index 1. The checks cover lookup by exact, case-sensitive name and by index.
 * Registration must throw out_of_range for an index beyond the size and logic_error for an index
 * taken twice, and must die on a colon in a name. checkOutBuffers must fill only the ramped
 * entries, leaving the immediate output entry null.
 */
#include "AudioStuff/Common/Parameters/ParameterList.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "AudioStuff/Common/Parameters/ParameterUI.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
class ThreeEntryList : public ParameterList
{
public:
    ThreeEntryList()
        : ParameterList (3)
    {
        const ParameterTemplates templates;
        addTemplate (0, "Gain", templates.gain, 0.0f);
        addUI (1, "Meter");
        addTemplate (2, "Output", templates.output, 0.0f);
    }

    std::vector<uint64_t> getFavourites() const override { return {0}; }
};
} // namespace

TEST (ParameterList, FindsEntriesByNameAndIndex)
{
    const ThreeEntryList list;
    EXPECT_EQ (list.getParameter ("Gain"), list.getEntries()[0].get());
    EXPECT_NE (dynamic_cast<ParameterUI*> (list.getParameter ("Meter")), nullptr);
    EXPECT_EQ (list.getParameter ("gain"), nullptr);

    EXPECT_EQ (list.getDSPParameter (0)->name, "Gain");
    EXPECT_EQ (list.getDSPParameter (1), nullptr);
    EXPECT_THROW ((void)list.getDSPParameter (3), std::out_of_range);
    EXPECT_EQ (list.getDSPParameters().size(), 2u);
    EXPECT_TRUE (list.getUnrandomizable().empty());
    EXPECT_TRUE (list.displayModulations());
}

TEST (ParameterList, RefusesBadEntries)
{
    ThreeEntryList list;
    const ParameterTemplates templates;
    EXPECT_THROW (list.addTemplate (3, "Beyond", templates.gain, 0.0f), std::out_of_range);
    EXPECT_THROW (list.addUI (1, "Again"), std::logic_error);
    EXPECT_EQ (list.getParameter ("Meter")->index, 1);
    EXPECT_DEATH (list.addTemplate (2, "Bad:Name", templates.gain, 0.0f), "must not contain a colon");
}

TEST (ParameterList, ChecksOutOnlyRampingParameters)
{
    ThreeEntryList list;
    ParameterBufferList buffers (3);
    list.getDSPParameter (0)->setValue (-6.0f, 0);

    list.checkOutBuffers (32, &buffers);
    ASSERT_NE (buffers[0], nullptr);
    EXPECT_EQ (buffers[0][31], -6.0f);
    // The output template builds a parameter without a ramper, as ParameterTest checks, so nothing
    // is checked out for entry 2.
    EXPECT_EQ (buffers[2], nullptr);
}
