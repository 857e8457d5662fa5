#include "alpha/forms/f.h"
