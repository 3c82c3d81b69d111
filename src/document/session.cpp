/*
 * Gives the shared session state its starting values; both scales begin at zero.
 */
#include "document/session.h"

namespace nubiro {

bool Modified = false;
std::string FilePath;
std::string FileName;
bool SuppressColorEvents = false;
double ScaleX = 0.0;
double ScaleY = 0.0;
std::int32_t PointGrid = 1;

}  // namespace nubiro
