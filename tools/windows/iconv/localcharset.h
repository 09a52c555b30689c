/* FreeXL's configure asks for it on Windows; the library itself never calls it. */
#ifndef VARDELIO_LOCALCHARSET_H
#define VARDELIO_LOCALCHARSET_H

#ifdef __cplusplus
extern "C" {
#endif

const char* locale_charset(void);

#ifdef __cplusplus
}
#endif
#endif
