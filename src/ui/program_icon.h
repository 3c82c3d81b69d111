// The program icon: a 32 × 32 two-colour picture of a pen stroke on a sheet.
#pragma once

#include <QIcon>
#include <QImage>

namespace nubiro {

QImage ProgramIconImage();

QIcon ProgramIcon();

}  // namespace nubiro
