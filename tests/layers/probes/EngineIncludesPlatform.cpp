#include "platform/headless/HeadlessRunner.h"
