// The data side of the sample common/: widgets may not come here.
#include <QLabel>
#include <QString>
#include <QtWidgets/QWidget>
#include "common/shared.h"
#include "common/ui/kit.h"
