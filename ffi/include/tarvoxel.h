/*
 * tarvoxel.h - the C interface of the tarvoxel_ffi library.
 *
 * Every producer takes a document as a byte buffer and returns a new
 * NUL-terminated UTF-8 text, or NULL on failure. Rules that hold for all of
 * them:
 *
 *  - Ownership: a non-NULL result belongs to the caller. Release it exactly
 *    once with tarvoxel_free_string, never with free() or another allocator:
 *    the library and the caller need not share a heap.
 *  - Input: data must point to at least len readable bytes. It is only read,
 *    and only during the call; the library keeps no reference to it. A NULL
 *    data pointer or a len of 0 fails with "Null or empty input buffer".
 *  - Texts never contain inner NUL bytes: any NUL byte of a result or of an
 *    error text is handed out as a space, so strlen() gives the full length.
 *    No line break is appended.
 *  - Failures: a producer that returns NULL leaves the reason in the calling
 *    thread's last-error text (tarvoxel_last_error). A successful call never
 *    changes or clears that text, so read it only after a NULL result. A NULL
 *    result with the last-error text unchanged means an internal failure that
 *    the library contained; no C++ exception ever leaves the library.
 *  - Threads: every function may be called from any number of threads at
 *    once, also on the same input buffer. The last-error text is per thread.
 *    A result text may be released on any thread.
 *
 * The library has no initialisation or shutdown call. It exists as a Linux
 * shared object (x86_64, i386) and as a Windows x86-64 DLL with the same
 * exports; a process can only load the build of its own architecture.
 */
#ifndef TARVOXEL_H
#define TARVOXEL_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(TARVOXEL_FFI_BUILDING)
#    define TARVOXEL_API __declspec(dllexport)
#  else
#    define TARVOXEL_API __declspec(dllimport)
#  endif
#  define TARVOXEL_CALL __cdecl
#elif defined(__GNUC__)
#  define TARVOXEL_API __attribute__((visibility("default")))
#  if defined(__i386__)
#    define TARVOXEL_CALL __attribute__((cdecl))
#  else
#    define TARVOXEL_CALL
#  endif
#else
#  define TARVOXEL_API
#  define TARVOXEL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The library version, "1.0.0". Never NULL; the same pointer on every call.
 * Owned by the library: do not write to it or free it. */
TARVOXEL_API const char* TARVOXEL_CALL tarvoxel_version(void);

/* The calling thread's last-error text: "" until the thread's first failing
 * call, afterwards the text of its latest failure. Never NULL. Owned by the
 * library: do not free it. Valid until the next failing call on the same
 * thread replaces it, or until the thread ends; copy it if it is needed after
 * the next call into the library. Read it on the thread that asked for it. */
TARVOXEL_API const char* TARVOXEL_CALL tarvoxel_last_error(void);

/* Releases a result text of one of the producers below. NULL is ignored.
 * Passing anything else (the version or last-error text, a pointer from
 * another allocator, a text released before) is undefined behaviour. */
TARVOXEL_API void TARVOXEL_CALL tarvoxel_free_string(char* text);

/* Validates any document (EDIFACT interchange or UBL XML) and returns the
 * validation report JSON. Input that is no valid document is no failure: it
 * gets a report too. Fails only on a NULL or empty buffer.
 * Returns a new text; release it with tarvoxel_free_string. */
TARVOXEL_API char* TARVOXEL_CALL tarvoxel_validate(const uint8_t* data, size_t len);

/* Parses an EDIFACT interchange and returns its summary JSON. Fails with the
 * parser's error text when the bytes cannot be parsed.
 * Returns a new text; release it with tarvoxel_free_string. */
TARVOXEL_API char* TARVOXEL_CALL tarvoxel_parse_edifact(const uint8_t* data, size_t len);

/* Validates an EDIFACT interchange against the syntax, directory and BDEW
 * market-communication rules and returns the report JSON. date is a
 * NUL-terminated reference date ("YYYY-MM-DD") that chooses the BDEW rule
 * set; NULL or text that is not valid UTF-8 means "2026-04-01". Any other
 * text is passed on as it is, up to its NUL, and never makes the call fail.
 * Returns a new text; release it with tarvoxel_free_string. */
TARVOXEL_API char* TARVOXEL_CALL tarvoxel_validate_bdew(const uint8_t* data, size_t len,
                                                        const char* date);

/* Parses an EDIFACT interchange, checks its syntax and returns a CONTRL
 * acknowledgement interchange.
 * Returns a new text; release it with tarvoxel_free_string. */
TARVOXEL_API char* TARVOXEL_CALL tarvoxel_generate_contrl(const uint8_t* data, size_t len);

/* Parses and validates an EDIFACT interchange and returns an APERAK
 * acknowledgement interchange listing its errors, with document number
 * "APERAK-1".
 * Returns a new text; release it with tarvoxel_free_string. */
TARVOXEL_API char* TARVOXEL_CALL tarvoxel_generate_aperak(const uint8_t* data, size_t len);

/* Converts the first INVOIC message of an EDIFACT interchange into the
 * Lumabrisk invoice JSON. Fails when the bytes cannot be parsed or hold no
 * INVOIC message.
 * Returns a new text; release it with tarvoxel_free_string. */
TARVOXEL_API char* TARVOXEL_CALL tarvoxel_to_lumabrisk_json(const uint8_t* data, size_t len);

#ifdef __cplusplus
}
#endif

#endif /* TARVOXEL_H */
