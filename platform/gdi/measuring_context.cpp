/*
 * The context keeps a pointer to the member bitmap, so the destructor body deletes it while that
 * bitmap still exists.
 */
#include "measuring_context.h"

#include "device_context.h"

MeasuringContext::MeasuringContext()
{
    m_bitmap.width = 1;
    m_bitmap.height = 1;
    m_bitmap.pitch = 2;
    m_bitmap.pixels.assign(1, 0);
    m_dc = NewDeviceContext(&m_bitmap);
}

MeasuringContext::~MeasuringContext()
{
    DeleteDeviceContext(m_dc);
}
