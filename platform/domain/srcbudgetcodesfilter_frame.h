#pragma once
// The source classification filter frame (declared with the other two).
#include "platform/domain/budgetcodesfilterframe.h"
