#pragma once

#include <gtest/gtest.h>

#include "InMemoryPrinter.h"
#include "LinkState.h"
#include "Results.h"

// A test with the link on the virtual printer's in-memory line, the main window's results bound
// to `results` and the printer's clock stopped at 12.12.2026 10:00 UTC, so dates in what it
// prints are known.
class InMemoryPrinterFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Link() = LinkState{};
        BindMainWindowResults(&results);
        printer.attach();
        printer.printer.state().frozenPcTime = 1797069600;
    }
    void TearDown() override {
        BindMainWindowResults(nullptr);
        Link() = LinkState{};
    }

    ResultState results;
    InMemoryPrinter printer;
};
