// DecodePng through the Windows Imaging Component, which every Windows since
// Vista has: no image library travels with the program.
#include <wincodec.h>

#include <algorithm>
#include <string>

#include "vorgfx/png_decode.h"
#include "vorgfx/surface_store.h"

namespace {

template <typename T>
struct ComRef {
    T* object = nullptr;
    ~ComRef()
    {
        if (object)
            object->Release();
    }
    T** operator&() { return &object; }
    T* operator->() const { return object; }
};

// COM for the length of one decode, on the program's thread; a thread that
// already has COM in another model is used as it is.
struct ComScope {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope()
    {
        if (SUCCEEDED(result))
            CoUninitialize();
    }
};

// The file name is in the ANSI code page; WIC takes UTF-16.
bool WideName(const char* name, std::wstring& wide)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_ACP, 0, name, -1, &wide[0], length) == length;
}

}  // namespace

bool DecodePng(const char* fileName, int maxWidth, int maxHeight, DecodedPicture& picture)
{
    std::wstring name;
    if (!WideName(fileName, name))
        return false;
    ComScope com;
    if (FAILED(com.result) && com.result != RPC_E_CHANGED_MODE)
        return false;

    ComRef<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return false;
    ComRef<IWICStream> stream;
    if (FAILED(factory->CreateStream(&stream)) || FAILED(stream->InitializeFromFilename(name.c_str(), GENERIC_READ)))
        return false;
    // The PNG decoder itself, so that a picture of another format is refused.
    ComRef<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder)) ||
        FAILED(decoder->Initialize(stream.object, WICDecodeMetadataCacheOnDemand)))
        return false;
    ComRef<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame)))
        return false;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 || width > MAX_SURFACE_SIDE ||
        height > MAX_SURFACE_SIDE)
        return false;
    ComRef<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.object, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return false;

    // Only the part that fits the surface is kept.
    picture.width = std::min(static_cast<int>(width), maxWidth);
    picture.height = std::min(static_cast<int>(height), maxHeight);
    const UINT stride = static_cast<UINT>(picture.width) * 4;
    picture.rgba.resize(static_cast<std::size_t>(stride) * picture.height);
    const WICRect part = {0, 0, picture.width, picture.height};
    if (FAILED(converter->CopyPixels(&part, stride, static_cast<UINT>(picture.rgba.size()), picture.rgba.data())))
        return false;
    // WIC gives blue first.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        std::swap(picture.rgba[i], picture.rgba[i + 2]);
    return true;
}
