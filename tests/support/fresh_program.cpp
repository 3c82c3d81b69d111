/*
 * Zeroes the global document, then resets it through a short-lived headless window.
 */
#include "support/fresh_program.h"

namespace nubiro::testing {

void StartFreshProgram() {
    ZeroDocumentState();
    HeadlessWindow window;
    ResetDocument(window);
}

}  // namespace nubiro::testing
