// How an operation's end becomes what a script is told: the one mapping from an outcome to an
// exit status, and which of two ends of a many-step operation counts.

#include <gtest/gtest.h>

#include <array>

#include "ExitStatus.h"
#include "Outcome.h"

namespace {

struct OutcomeCase {
    Outcome outcome;
    tools::ExitStatus status;
};

// In rising seriousness, as Worse ranks them.
constexpr std::array<OutcomeCase, 7> kOutcomes = {{
    {Outcome::Done, tools::kDone},
    {Outcome::Refused, tools::kRefused},
    {Outcome::PrinterError, tools::kPrinterError},
    {Outcome::PrinterNotReady, tools::kPrinterError},
    {Outcome::NoAnswer, tools::kLineError},
    {Outcome::AnotherRunning, tools::kRefused},
    {Outcome::Stopped, tools::kPrinterError},  // what was asked was not done
}};

TEST(ExitStatusFor, GivesEveryOutcomeItsStatus) {
    for (const OutcomeCase& c : kOutcomes)
        EXPECT_EQ(tools::ExitStatusFor(c.outcome), c.status) << OutcomeName(c.outcome);
}

TEST(Worse, KeepsTheMoreSeriousEndWhicheverComesFirst) {
    for (std::size_t i = 0; i < kOutcomes.size(); ++i)
        for (std::size_t j = 0; j < kOutcomes.size(); ++j) {
            const Outcome expected = kOutcomes[std::max(i, j)].outcome;
            EXPECT_EQ(Worse(kOutcomes[i].outcome, kOutcomes[j].outcome), expected)
                << OutcomeName(kOutcomes[i].outcome) << ", " << OutcomeName(kOutcomes[j].outcome);
        }
}

}  // namespace
