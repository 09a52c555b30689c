/* The part of iconv that FreeXL uses, for the Windows build: conversions to
   UTF-8 from the code pages Windows itself knows. MinGW has no iconv and
   Debian no MinGW build of one. */
#ifndef VARDELIO_ICONV_H
#define VARDELIO_ICONV_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* iconv_t;

/* to: "UTF-8" only; from: "ASCII", "CP<n>", "UTF-16LE" or "MacRoman". */
iconv_t iconv_open(const char* to, const char* from);
/* Converts the whole input at once: E2BIG when the output cannot hold it,
   EILSEQ for bytes the code page does not define; nothing is taken then. */
size_t iconv(iconv_t converter, char** in, size_t* inLeft, char** out, size_t* outLeft);
int iconv_close(iconv_t converter);

#ifdef __cplusplus
}
#endif
#endif
