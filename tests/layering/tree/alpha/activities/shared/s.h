#pragma once
#include "alpha/forms/f.h"
