#pragma once

// The message box road of the sign-in, account and fatal screens; it lives with the other answer helpers.
#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
