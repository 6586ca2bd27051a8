// The contract on the Linux back ends' one store: memory
// (vorgfx/surface_store_memory.h), which the live window and a capture only
// present differently. It runs here as a capture's, which needs no renderer;
// the platform suite presents through the live window's.
#include <testing/display_choice.h>

#include "surface_contract.h"

namespace {

void UseCapture()
{
    UseDisplayForTesting(TestDisplay::Capture);
}

void UseLive()
{
    UseDisplayForTesting(TestDisplay::Live);
}

const StoreUnderTest STORES[] = {{"memory", UseCapture, UseLive}};

}  // namespace

std::string ContractFixture(const std::string& name)
{
    return std::string(PNG_FIXTURE_DIR) + "/" + name;
}

INSTANTIATE_TEST_SUITE_P(LinuxStore, SurfaceContract,
                         testing::Combine(testing::ValuesIn(STORES), testing::ValuesIn(ContractCases())),
                         ContractCaseName);
