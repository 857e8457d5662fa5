#pragma once
#include "common/shared.h"
