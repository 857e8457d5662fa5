#pragma once
// Paths: the suite builds paths as Windows-form texts, with "\" and drive
// letters. They stay texts everywhere and become native paths only where a file
// is touched, through nativePath.
#include <QString>

namespace tavelo {

// Turns a suite path into a native one: "\" becomes "/", a drive "X:" becomes the
// folder of the setting TAVELO_DRIVE_X (default "/"), and each component is
// matched ignoring letter case against what exists on disk. A component that
// matches nothing is kept as written, as are all after it. A path starting "\\"
// or "//" is a network folder and is used whole. Relative paths stay relative.
QString nativePath(const QString& path);

// The value of an environment setting, or the default when it is unset or empty.
QString setting(const char* name, const QString& defaultValue = QString());

}  // namespace tavelo
