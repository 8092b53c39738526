#pragma once
// The case-study guide lives with the guidance screens.
#include "guidance/basCase16.h"
