// Display hosts for tests: one that cannot start, one that shows nothing.
#include "testing/display_fault.h"
#include "testing/display_present.h"
#include "vorgfx/display.h"

namespace {

class FailingDisplay : public DisplayHost {
public:
    std::unique_ptr<DisplayOutput> Open(int, int, const char** error) override
    {
        *error = "start-up failure requested by a test";
        return nullptr;
    }
};

class NoOutput : public DisplayOutput {
public:
    void Present(const IDirectDrawSurface7&) override {}
    void PresentAgain() override {}
};

class PresentlessDisplay : public DisplayHost {
public:
    std::unique_ptr<DisplayOutput> Open(int, int, const char**) override { return std::make_unique<NoOutput>(); }
};

// The host a test replaced, given back when it is done.
DisplayHost* g_replaced = nullptr;

void Replace(DisplayHost* with)
{
    if (!g_replaced)
        g_replaced = &CurrentDisplayHost();
    UseDisplayHost(with ? *with : *g_replaced);
    if (!with)
        g_replaced = nullptr;
}

}  // namespace

void FailDisplayStartForTesting(bool fail)
{
    static FailingDisplay s_failing;
    Replace(fail ? &s_failing : nullptr);
}

void SkipPresentForTesting(bool skip)
{
    static PresentlessDisplay s_presentless;
    Replace(skip ? &s_presentless : nullptr);
}
