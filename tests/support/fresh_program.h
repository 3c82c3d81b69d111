// The document as it stands right after start-up, with no window around it.
#pragma once

#include "document/document.h"
#include "document/headless_window.h"

namespace nubiro::testing {

// Zeroes every table and runs the start-up reset.
void StartFreshProgram();

}  // namespace nubiro::testing
