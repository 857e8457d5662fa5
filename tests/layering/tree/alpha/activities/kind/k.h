#pragma once
#include "alpha/activities/shared/s.h"
#include "alpha/core/activity_contract.h"
#include "alpha/core/engine.h"
