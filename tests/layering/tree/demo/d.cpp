#include "alpha/a.h"
#include "beta/b.h"
