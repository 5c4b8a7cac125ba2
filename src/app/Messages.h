#pragma once

// What the sign-in, account and fatal screens include for BSExtensions::Run, which shows a message box; it lives
// with the other answer helpers.
#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
