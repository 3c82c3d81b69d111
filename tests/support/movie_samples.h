// Two movies our writer must produce byte for byte: a blank 400 x 300 document with one line
// style, and the same document with one segment from pixel (100, 100) to (150, 80).
#pragma once

namespace nubiro::testing {

inline const char* const BlankMovie =
    "46 57 53 05 3C 00 00 00 70 00 0F A0 00 00 BB 80"
    " 00 0A 01 00 43 02 FF FF FF BF 00 14 00 00 00 01"
    " 00 70 00 0F A0 00 00 BB 80 00 01 14 00 00 00 00"
    " 04 00 00 85 06 02 01 00 01 00 00 00";

inline const char* const OneSegmentMovie =
    "46 57 53 05 44 00 00 00 70 00 0F A0 00 00 BB 80"
    " 00 0A 01 00 43 02 FF FF FF BF 00 1C 00 00 00 01"
    " 00 70 00 0F A0 00 00 BB 80 00 01 14 00 00 00 00"
    " 04 25 8F A0 FA 03 CD F4 67 00 00 85 06 02 01 00"
    " 01 00 00 00";

}  // namespace nubiro::testing
