#pragma once
#include "beta/b.h"
#include "common/shared.h"
