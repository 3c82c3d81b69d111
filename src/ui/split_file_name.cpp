/*
 * Takes the drawing's shown name from the global FilePath, with a translated text where there is
 * none.
 */
#include "ui/split_file_name.h"

#include <QCoreApplication>

#include <filesystem>
#include <string>

#include "document/document.h"
#include "document/session.h"

namespace nubiro {

void SplitFileName() {
    const std::string::size_type last = FilePath.rfind(std::filesystem::path::preferred_separator);
    // A path that ends in a separator gives an empty name, which DrawingName shows as "無題".
    if (last != std::string::npos) FileName = FilePath.substr(last + 1);
}

QString DrawingName(const std::string& fileName) {
    return fileName.empty() ? QCoreApplication::translate("DrawingName", "無題")
                            : QString::fromStdString(fileName);
}

}  // namespace nubiro
