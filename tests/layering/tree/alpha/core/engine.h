#pragma once
#include "alpha/activities/kind/k.h"
#include "alpha/core/activity_contract.h"
