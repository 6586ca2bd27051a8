// Start-up when the sine table cannot be allocated: the table is the one
// allocation the program makes with nothrow new, so this binary's nothrow
// new[] can be told to refuse exactly that size.
#include <new>

#include "demo_fixture.h"

namespace {
bool g_refuseSinTable = false;
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_refuseSinTable && size == SIN_TABLE_SIZE * sizeof(float))
        return nullptr;
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

class SinTableFailureTest : public DemoTest {};

TEST_F(SinTableFailureTest, StartUpStopsCleanlyAndAsksToClose)
{
    ShutdownDemo();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}

    g_refuseSinTable = true;
    InitDemo();
    g_refuseSinTable = false;

    EXPECT_EQ(g_sinTable, nullptr);
    EXPECT_EQ(g_gfx, nullptr) << "what was made is released";
    EXPECT_EQ(g_textLayer, nullptr);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

}  // namespace
