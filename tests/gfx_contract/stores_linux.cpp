// The contract on the Linux stores: the live SDL window's (on SDL's dummy
// driver) and a capture's.
#include <testing/display_choice.h>

#include "surface_contract.h"

namespace {

void UseLive()
{
    UseDisplayForTesting(TestDisplay::Live);
}

void UseCapture()
{
    UseDisplayForTesting(TestDisplay::Capture);
}

const StoreUnderTest STORES[] = {{"sdl", UseLive, UseLive}, {"capture", UseCapture, UseLive}};

}  // namespace

std::string ContractFixture(const std::string& name)
{
    return std::string(PNG_FIXTURE_DIR) + "/" + name;
}

INSTANTIATE_TEST_SUITE_P(LinuxStores, SurfaceContract,
                         testing::Combine(testing::ValuesIn(STORES), testing::ValuesIn(ContractCases())),
                         ContractCaseName);
