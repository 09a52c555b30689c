/*
 * Converts text to UTF-8 through the Windows code page functions, with UTF-16 as the middle step.
 * iconv_open turns an encoding name into a code page number, and that number itself is the
 * descriptor, so no state lives between calls and closing has nothing to free. iconv then converts
 * a whole buffer or fails, moving the caller's pointers and counts only after success.
 */
#include "iconv.h"
#include "localcharset.h"

#include <errno.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { kUtf16 = 1200, kAscii = 20127, kMacRoman = 10000 };

iconv_t iconv_open(const char* to, const char* from)
{
    unsigned codePage = 0;
    if (_stricmp(to, "UTF-8") != 0)
        ; /* FreeXL only ever asks for UTF-8 */
    else if (_stricmp(from, "UTF-16LE") == 0)
        codePage = kUtf16;
    else if (_stricmp(from, "ASCII") == 0)
        codePage = kAscii;
    else if (_stricmp(from, "MacRoman") == 0)
        codePage = kMacRoman;
    else if (_strnicmp(from, "CP", 2) == 0 && from[2] >= '1' && from[2] <= '9') {
        char* end = NULL;
        const unsigned long number = strtoul(from + 2, &end, 10);
        /* The whole suffix must be digits: "CP1252" gives 1252, while "CP1252x" stops at the x and
           ends in EINVAL. The bound also keeps out 65000 and 65001, the UTF-7 and UTF-8 pages. */
        if (*end == '\0' && number < 65000 && IsValidCodePage((UINT)number))
            codePage = (unsigned)number;
    }
    if (codePage == 0) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    return (iconv_t)(uintptr_t)codePage;
}

size_t iconv(iconv_t converter, char** in, size_t* inLeft, char** out, size_t* outLeft)
{
    if (in == NULL || *in == NULL || *inLeft == 0)
        return 0;
    const UINT codePage = (UINT)(uintptr_t)converter;
    /* The Windows calls take int lengths, so the limit must come before the casts below. */
    if (*inLeft > 0x3fffffff) {
        errno = E2BIG;
        return (size_t)-1;
    }
    int wideLength;
    wchar_t* wide;
    if (codePage == kUtf16) {
        if (*inLeft % 2 != 0) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        wideLength = (int)(*inLeft / 2);
        wide = malloc(sizeof(wchar_t) * (size_t)wideLength);
        if (wide == NULL) {
            errno = ENOMEM;
            return (size_t)-1;
        }
        memcpy(wide, *in, *inLeft);
    } else {
        /* This first call only measures. The flag makes it return 0 on undefined bytes instead of
           substituting characters. */
        wideLength = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, *in, (int)*inLeft, NULL, 0);
        if (wideLength <= 0) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        wide = malloc(sizeof(wchar_t) * (size_t)wideLength);
        if (wide == NULL) {
            errno = ENOMEM;
            return (size_t)-1;
        }
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, *in, (int)*inLeft, wide, wideLength);
    }
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, NULL, 0, NULL, NULL);
    if (length <= 0) {
        free(wide);
        errno = EILSEQ;
        return (size_t)-1;
    }
    /* In CP1252, "è" is one byte but needs two in UTF-8, so with *outLeft at 1 this returns E2BIG
       with the input still unconsumed. */
    if ((size_t)length > *outLeft) {
        free(wide);
        errno = E2BIG;
        return (size_t)-1;
    }
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, *out, length, NULL, NULL);
    free(wide);
    *in += *inLeft;
    *inLeft = 0;
    *out += length;
    *outLeft -= (size_t)length;
    return 0;
}

int iconv_close(iconv_t converter)
{
    (void)converter;
    return 0;
}

const char* locale_charset(void)
{
    /* Static, so the returned pointer outlives the call and callers must not free it. */
    static char name[16];
    snprintf(name, sizeof name, "CP%u", GetACP());
    return name;
}
