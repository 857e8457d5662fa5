#pragma once
#include <QWidget>
#include "alpha/a.h"
#include "common/ui/kit.h"
