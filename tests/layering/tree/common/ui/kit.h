#pragma once
// The sample forms kit: the one place of common/ that holds widgets.
#include <QLabel>
#include "common/shared.h"
