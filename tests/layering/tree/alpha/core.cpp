#include "alpha/a.h"
#include "alpha/forms/f.h"
