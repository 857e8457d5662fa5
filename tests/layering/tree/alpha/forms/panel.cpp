// The program's windows reach a loaded activity through the base beside the kinds.
#include "alpha/activities/shared/s.h"
