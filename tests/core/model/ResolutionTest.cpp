/*
 * These tests check how one unit's given values are resolved against the running depth of the
 * column above it. Each check looks at the outcome code, the resolved bottom and thickness, the
 * new running depth and any message. The resolve helper runs resolveAndReport on a fresh Interval
 * and on its own copy of the running depth, then gathers all of these; N, a quiet NaN, is a value
 * the file leaves out. Codes 1 to 4 leave usable values. Codes 5 and 6 leave the running depth
 * NaN, and keepGiven switches to the repair rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/model/DepthResolution.h"
#include "tests/core/model/ModelTestSupport.h"

using namespace ORBAX_Logging;

namespace {

const double N = std::numeric_limits<double>::quiet_NaN();

struct Resolved {
    int code;
    double bottom;
    double thickness;
    double running;
    LoadMessages messages;
};

// The decimals argument sets the digits of numbers in messages: 2 gives "2.00" and 1 gives "1.5".
Resolved resolve(double running, double t, double b, double h, int decimals = 3, bool keepGiven = false)
{
    Interval unit(ModelTest::fullSchema());
    Resolved r;
    r.running = running;
    r.code = resolveAndReport(r.messages, decimals, unit, r.running, t, b, h, keepGiven);
    r.bottom = unit.bottom;
    r.thickness = unit.thickness;
    return r;
}

} // namespace

TEST(DepthResolution, ConsistentColumnsFromThicknessesOrBottoms)
{
    Interval unit(ModelTest::fullSchema());
    double running = 0;
    std::vector<double> bottoms;
    for (double h : {2.0, 3.0, 1.5}) {
        // With thicknesses only, each bottom is the running depth plus the thickness: 0 + 2, 2 +
        // 3, 5 + 1.5.
        EXPECT_EQ(resolveUnit(running, N, N, h, unit), 0);
        bottoms.push_back(unit.bottom);
    }
    EXPECT_EQ(bottoms, (std::vector<double>{2, 5, 6.5}));
    EXPECT_EQ(running, 6.5);

    running = 0;
    // With bottoms only, the thickness is the bottom less the running depth: 2 - 0, then 5 - 2.
    resolveUnit(running, N, 2, N, unit);
    EXPECT_EQ(unit.thickness, 2.0);
    resolveUnit(running, N, 5, N, unit);
    EXPECT_EQ(unit.thickness, 3.0);

    // 2.0005 is within tolerance of the running depth 2, so the code is 0 and the bottom is 2 + 1
    // = 3.
    auto r = resolve(2, 2.0005, N, 1);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.bottom, 3.0);
    r = resolve(2, 2.001, 3.001, 1.0); // exactly the tolerance is still consistent
    EXPECT_EQ(r.code, 0);
    r = resolve(2, 2, 5, 3);
    EXPECT_EQ(r.code, 0);
}

TEST(DepthResolution, EveryInconsistencyWithItsMessage)
{
    // Bottom 5 and thickness 2 disagree with running depth 2. The bottom wins, the thickness
    // becomes 5 - 2 = 3, and the running depth moves to 5.
    auto r = resolve(2, N, 5, 2);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.bottom, 5.0);
    EXPECT_EQ(r.thickness, 3.0);
    EXPECT_EQ(r.running, 5.0);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              L"Depth and thickness specification inconsistent around the unit with bottom 5.000 and thickness 2.000");
    EXPECT_EQ(r.messages[0].kind, 1);
    EXPECT_EQ(r.messages[0].severity, 3);

    // At two decimals, 2.002 against running depth 2 gives code 2.
    r = resolve(2, 2.002, N, 1, 2);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.bottom, 3.0); // placed from the running depth, not from the top
    EXPECT_EQ(r.messages[0].text,
              L"Depth and thickness specifications inconsistent around the unit with top 2.00 and thickness 1.00");

    r = resolve(2, 1.5, 4, N, 1);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.thickness, 2.0);
    EXPECT_EQ(r.messages[0].text,
              L"Depth and thickness specifications inconsistent around the unit with top 1.5 and bottom 4.0");

    // With all three given, 5 - 2 = 3 against a thickness of 2 gives code 4 and sets the thickness
    // to 3; a first value of 2.5 gives the same code.
    r = resolve(2, 2, 5, 2);
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.thickness, 3.0);
    EXPECT_EQ(
        r.messages[0].text,
        L"Depth or thickness specification incomplete for the unit with top 2.000, bottom 5.000 and thickness 2.000");
    EXPECT_EQ(r.messages[0].kind, 1);
    r = resolve(2, 2.5, 5, 3);
    EXPECT_EQ(r.code, 4);
}

TEST(DepthResolution, IncompleteUnitsStopTheColumn)
{
    // With only 4.25, no bottom can be placed: the code is 5 and all three outputs are NaN, so no
    // following unit has a running depth to start from.
    auto r = resolve(2, 4.25, N, N, 2);
    EXPECT_EQ(r.code, 5);
    EXPECT_TRUE(std::isnan(r.bottom));
    EXPECT_TRUE(std::isnan(r.thickness));
    EXPECT_TRUE(std::isnan(r.running));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, L"Depth or thickness specification incomplete for the unit with top 4.25.  "
                                  L"This unit and any following units have not been loaded.");
    EXPECT_EQ(r.messages[0].kind, 3);

    r = resolve(2, N, N, N);
    EXPECT_EQ(r.code, 6);
    EXPECT_EQ(r.messages[0].text, L"Depth or thickness specification incomplete for a unit.  "
                                  L"This unit and any following units have not been loaded.");
    EXPECT_EQ(r.messages[0].kind, 3);
    EXPECT_EQ(r.messages[0].severity, 3);
}

TEST(DepthResolution, KeepingTheGivenValuesForRepair)
{
    // Under the repair rules, the inputs that gave code 1 above keep thickness 2 instead of 3, and
    // the message is still added. A missing value is still derived: 5 - 2 = 3 and 2 + 1.5 = 3.5.
    auto r = resolve(2, N, 5, 2, 3, true);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.bottom, 5.0);
    EXPECT_EQ(r.thickness, 2.0);
    EXPECT_EQ(r.running, 5.0);
    EXPECT_EQ(r.messages.size(), 1u);
    r = resolve(2, N, 5, N, 3, true);
    EXPECT_EQ(r.thickness, 3.0);
    r = resolve(2, N, N, 1.5, 3, true);
    EXPECT_EQ(r.bottom, 3.5);
}

// A list shows at most 1,000 problems and a note; past them each kind of error is kept once, in the
// place of a listed one that tells nothing else, so that a read fails, or a repair read goes on through
// inconsistencies, as it would with every message kept.
TEST(LoadMessages, PastTheListedOnesAFailureStillShows)
{
    LoadMessages messages;
    for (int i = 0; i < 1500; ++i)
        addError(messages, 1, L"inconsistent");
    // 1500 kind 1 errors leave the listed ones plus one info note. Such errors fail a normal read
    // but not a repair read.
    ASSERT_EQ(messages.size(), MaxListedMessages + 1);
    EXPECT_EQ(messages[MaxListedMessages].severity, SeverityInfo);
    EXPECT_TRUE(hasReadFailure(messages, false));
    EXPECT_FALSE(hasReadFailure(messages, true));
    addError(messages, 7, L"backup");
    addMessage(messages, 9, SeverityWarning, L"left out");
    addError(messages, 3, L"incomplete");
    addError(messages, 3, L"incomplete again");
    // The kind 7 error and the first kind 3 error each replace a listed entry, while the warning
    // and the second kind 3 error are dropped. The size stays the same, and the repair read now
    // fails.
    EXPECT_EQ(messages.size(), MaxListedMessages + 1);
    EXPECT_EQ(messages[MaxListedMessages - 2].text, L"backup") << "the only one of its kind stays";
    EXPECT_EQ(messages[MaxListedMessages - 1].text, L"incomplete");
    EXPECT_TRUE(hasReadFailure(messages, true));
}
