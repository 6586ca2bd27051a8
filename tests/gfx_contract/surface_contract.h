// The graphics class's contract, as one table of cases that every surface
// store must keep: the program sees the same surfaces, refusals, blits and
// pictures whichever back end draws it. The table (surface_contract.cpp) is
// the same source on every build; each build's harness says which stores it
// runs on and where the picture fixtures are (make_png_fixtures.py writes
// them).
//
// Threads: the test's one thread, which is the program's.
#pragma once

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "vorgfx.h"

// A store the table runs on: how to make the graphics objects constructed
// from now on use it, and how to stop.
struct StoreUnderTest {
    const char* name;
    void (*use)();
    void (*stop)();
};

// One case of the contract, run on a fresh 640 x 480 x 16 object.
struct ContractCase {
    const char* name;
    void (*run)(VorGFX& gfx);
};

// Names for gtest's messages.
inline void PrintTo(const StoreUnderTest& store, std::ostream* out)
{
    *out << store.name;
}

inline void PrintTo(const ContractCase& contractCase, std::ostream* out)
{
    *out << contractCase.name;
}

class SurfaceContract : public testing::TestWithParam<std::tuple<StoreUnderTest, ContractCase>> {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The contract's cases, for the harness to combine with its stores.
const std::vector<ContractCase>& ContractCases();

// The name gtest shows for a store and a case.
std::string ContractCaseName(const testing::TestParamInfo<std::tuple<StoreUnderTest, ContractCase>>& info);

// The shown 640 x 480 popup every graphics object of the run stands on, as
// the program shows its own window before it makes its object.
HWND ContractWindow();

// The path of a file make_png_fixtures.py wrote; each harness gives it.
std::string ContractFixture(const std::string& name);
