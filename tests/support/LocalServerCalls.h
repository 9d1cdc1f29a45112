// Kept for branches that include it by this name; the helpers are in LocalServerSession.h.
#pragma once

#include "LocalServerSession.h"
