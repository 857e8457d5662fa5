#include "alpha/forms/f.h"
#include "beta/b.h"
