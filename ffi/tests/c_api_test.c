/* Calls every export from plain C through the public header, so the header stays C and
 * the C calling convention and ownership rules hold for a C caller. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tarvoxel.h"

static int failures = 0;

#define CHECK(cond)                                                   \
  do {                                                                \
    if (!(cond)) {                                                    \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                     \
    }                                                                 \
  } while (0)

static const char kOrders[] =
    "UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1030+IC20260002'"
    "UNH+1+ORDERS:D:96A:UN:EAN008'"
    "BGM+220+PO-2026-4412+9'"
    "DTM+137:20261209:102'"
    "UNT+4+1'"
    "UNZ+1+IC20260002'";

static const char kUbl[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"/>\n";

static const uint8_t* bytes(const char* text) { return (const uint8_t*)text; }

/* A producer result: non-NULL, NUL-terminated, and released through the library. */
static void expect_text(char* text, const char* what) {
  if (text == NULL) {
    fprintf(stderr, "%s returned NULL: %s\n", what, tarvoxel_last_error());
    ++failures;
    return;
  }
  (void)strlen(text);
  tarvoxel_free_string(text);
}

int main(void) {
  const char* version = tarvoxel_version();
  const char* error;
  char* text;
  char saved[256];

  CHECK(version != NULL && strcmp(version, "1.0.0") == 0);
  CHECK(tarvoxel_version() == version);

  error = tarvoxel_last_error();
  CHECK(error != NULL && error[0] == '\0');
  tarvoxel_free_string(NULL);

  /* Every producer refuses a NULL or empty buffer with the same text. */
  CHECK(tarvoxel_validate(NULL, 4) == NULL);
  CHECK(strcmp(tarvoxel_last_error(), "Null or empty input buffer") == 0);
  CHECK(tarvoxel_parse_edifact(bytes(kOrders), 0) == NULL);
  CHECK(tarvoxel_validate_bdew(NULL, 0, "2026-04-01") == NULL);
  CHECK(tarvoxel_generate_contrl(NULL, 1) == NULL);
  CHECK(tarvoxel_generate_aperak(bytes(kOrders), 0) == NULL);
  CHECK(tarvoxel_to_lumabrisk_json(NULL, 1) == NULL);
  CHECK(strcmp(tarvoxel_last_error(), "Null or empty input buffer") == 0);

  /* Any non-empty buffer gets a report, and a success leaves the last error alone. */
  error = tarvoxel_last_error();
  text = tarvoxel_validate(bytes("x"), 1);
  CHECK(text != NULL && text[0] == '{');
  tarvoxel_free_string(text);
  CHECK(tarvoxel_last_error() == error);
  CHECK(strcmp(tarvoxel_last_error(), "Null or empty input buffer") == 0);

  expect_text(tarvoxel_validate(bytes(kUbl), sizeof kUbl - 1), "tarvoxel_validate(UBL)");
  expect_text(tarvoxel_parse_edifact(bytes(kOrders), sizeof kOrders - 1),
              "tarvoxel_parse_edifact");
  expect_text(tarvoxel_validate_bdew(bytes(kOrders), sizeof kOrders - 1, NULL),
              "tarvoxel_validate_bdew");
  expect_text(tarvoxel_generate_contrl(bytes(kOrders), sizeof kOrders - 1),
              "tarvoxel_generate_contrl");
  expect_text(tarvoxel_generate_aperak(bytes(kOrders), sizeof kOrders - 1),
              "tarvoxel_generate_aperak");

  /* An XML document is no interchange. */
  CHECK(tarvoxel_parse_edifact(bytes(kUbl), sizeof kUbl - 1) == NULL);
  CHECK(strncmp(tarvoxel_last_error(), "EDIFACT syntax error: ", 22) == 0);

  /* The last-error text is the library's until the next failure: copy it to keep it. */
  strncpy(saved, tarvoxel_last_error(), sizeof saved - 1);
  saved[sizeof saved - 1] = '\0';
  CHECK(tarvoxel_to_lumabrisk_json(bytes(kOrders), sizeof kOrders - 1) == NULL);
  CHECK(strcmp(tarvoxel_last_error(),
               "Unsupported: No EDIFACT INVOIC message found in interchange") == 0);
  CHECK(strcmp(saved, tarvoxel_last_error()) != 0);

  if (failures != 0) {
    fprintf(stderr, "%d check(s) failed\n", failures);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
