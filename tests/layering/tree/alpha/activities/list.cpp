#include "alpha/activities/kind/k.h"
#include "alpha/core/engine.h"
