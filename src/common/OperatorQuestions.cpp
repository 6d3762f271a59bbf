#include "common/OperatorQuestions.h"
