// FreeImage and the codecs below it (JPEG, TIFF, OpenEXR, JPEG 2000, WebP, raw formats) are a
// dozen libraries that the dynamic loader would otherwise open at every start, before the
// first window, although most runs never load or save a picture through FreeImage. So the
// image code calls FreeImage through these functions of the same names, which open the
// library at the first call of any of them and then hand every call on. When it cannot be
// opened they give what FreeImage gives for a failure (no bitmap, no memory stream, an unknown
// format, FALSE, zero), and the callers report the picture as unreadable or unsaved as they
// already do.

#include "platform/system/LateLibrary.h"

#include <FreeImage.h>

LATE_LIBRARY(FreeImage, "libfreeimage.so." LATE_TEXT(FREEIMAGE_MAJOR_VERSION), "libfreeimage.so")

#define FREEIMAGE_LAZY(...) LATE_FORWARD(FreeImage, __VA_ARGS__)

FREEIMAGE_LAZY(void, FreeImage_Initialise, (BOOL load_local_plugins_only), (load_local_plugins_only), )
FREEIMAGE_LAZY(FREE_IMAGE_FORMAT, FreeImage_GetFileType, (const char* filename, int size), (filename, size),
               FIF_UNKNOWN)
FREEIMAGE_LAZY(FIBITMAP*, FreeImage_Load, (FREE_IMAGE_FORMAT fif, const char* filename, int flags),
               (fif, filename, flags), nullptr)
FREEIMAGE_LAZY(BOOL, FreeImage_Save, (FREE_IMAGE_FORMAT fif, FIBITMAP* dib, const char* filename, int flags),
               (fif, dib, filename, flags), FALSE)
FREEIMAGE_LAZY(FIBITMAP*, FreeImage_Allocate,
               (int width, int height, int bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask),
               (width, height, bpp, red_mask, green_mask, blue_mask), nullptr)
FREEIMAGE_LAZY(void, FreeImage_Unload, (FIBITMAP * dib), (dib), )
FREEIMAGE_LAZY(BOOL, FreeImage_HasPixels, (FIBITMAP * dib), (dib), FALSE)
FREEIMAGE_LAZY(FREE_IMAGE_TYPE, FreeImage_GetImageType, (FIBITMAP * dib), (dib), FIT_UNKNOWN)
FREEIMAGE_LAZY(unsigned, FreeImage_GetBPP, (FIBITMAP * dib), (dib), 0)
FREEIMAGE_LAZY(unsigned, FreeImage_GetWidth, (FIBITMAP * dib), (dib), 0)
FREEIMAGE_LAZY(unsigned, FreeImage_GetHeight, (FIBITMAP * dib), (dib), 0)
FREEIMAGE_LAZY(BYTE*, FreeImage_GetScanLine, (FIBITMAP * dib, int scanline), (dib, scanline), nullptr)
FREEIMAGE_LAZY(unsigned, FreeImage_GetDotsPerMeterX, (FIBITMAP * dib), (dib), 0)
FREEIMAGE_LAZY(unsigned, FreeImage_GetDotsPerMeterY, (FIBITMAP * dib), (dib), 0)
FREEIMAGE_LAZY(void, FreeImage_SetDotsPerMeterX, (FIBITMAP * dib, unsigned res), (dib, res), )
FREEIMAGE_LAZY(void, FreeImage_SetDotsPerMeterY, (FIBITMAP * dib, unsigned res), (dib, res), )
FREEIMAGE_LAZY(void, FreeImage_SetTransparentIndex, (FIBITMAP * dib, int index), (dib, index), )
FREEIMAGE_LAZY(FIBITMAP*, FreeImage_ConvertTo24Bits, (FIBITMAP * dib), (dib), nullptr)
FREEIMAGE_LAZY(FIBITMAP*, FreeImage_ConvertTo32Bits, (FIBITMAP * dib), (dib), nullptr)
FREEIMAGE_LAZY(FIBITMAP*, FreeImage_ConvertToGreyscale, (FIBITMAP * dib), (dib), nullptr)
FREEIMAGE_LAZY(FIBITMAP*, FreeImage_ColorQuantize, (FIBITMAP * dib, FREE_IMAGE_QUANTIZE quantize),
               (dib, quantize), nullptr)
FREEIMAGE_LAZY(FIBITMAP*, FreeImage_ColorQuantizeEx,
               (FIBITMAP * dib, FREE_IMAGE_QUANTIZE quantize, int PaletteSize, int ReserveSize,
                RGBQUAD* ReservePalette),
               (dib, quantize, PaletteSize, ReserveSize, ReservePalette), nullptr)
FREEIMAGE_LAZY(FIMEMORY*, FreeImage_OpenMemory, (BYTE * data, DWORD size_in_bytes), (data, size_in_bytes),
               nullptr)
FREEIMAGE_LAZY(void, FreeImage_CloseMemory, (FIMEMORY * stream), (stream), )
FREEIMAGE_LAZY(BOOL, FreeImage_AcquireMemory, (FIMEMORY * stream, BYTE** data, DWORD* size_in_bytes),
               (stream, data, size_in_bytes), FALSE)
FREEIMAGE_LAZY(BOOL, FreeImage_SaveToMemory,
               (FREE_IMAGE_FORMAT fif, FIBITMAP* dib, FIMEMORY* stream, int flags), (fif, dib, stream, flags),
               FALSE)
