// A core of the sample tree: no widgets, no forms kit.
#include <QString>
#include <QtWidgets>
#include "alpha/a.h"
#include "common/ui/kit.h"
